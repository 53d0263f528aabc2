/*
 * Ties the database tree, the content pages, the menu and the helper objects into one window. The
 * constructor builds the controls and connects the commands; FormCreate must follow, since it
 * embeds the views, opens the settings and fills the tree. A selection in the tree goes to the
 * router, and menu commands go to the helper that does the work. FDesigning is the shared lock:
 * while it is set, selections are not routed, the tree stays disabled and files from outside are
 * refused. Closing can take several passes through closeEvent, because edits and running work are
 * settled first.
 */
#include "app/MainWindow.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Appearance.h"
#include "app/DatabaseJobs.h"
#include "app/DataImport.h"
#include "app/TableAlteration.h"
#include "app/DataTransfer.h"
#include "app/DatabaseRegistry.h"
#include "app/MainMenu.h"
#include "app/Maintenance.h"
#include "app/MenuStates.h"
#include "app/Pictures.h"
#include "app/SelectionRouter.h"
#include "app/StructureTree.h"
#include "app/TreePopups.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlQuery.h"
#include "data/store/SettingsStore.h"
#include "dialogs/ScaleDialog.h"
#include "kit/chrome/TitleBar.h"
#include "kit/chrome/WindowDrag.h"
#include "kit/chrome/WindowPlacement.h"
#include "kit/controls/EmptyViewHint.h"
#include "kit/controls/TreeView.h"
#include "kit/glyphs/ImageList.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/Menus.h"
#include "kit/style/Scaling.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"
#include "kit/style/StylePatches.h"
#include "kit/style/WindowColors.h"
#include "views/DatabaseParamsView.h"
#include "views/RecordsView.h"
#include "views/SchemaView.h"
#include "views/SqlWorkspace.h"
#include "views/TableDesignView.h"
#include "views/TreeNodes.h"

namespace {
const QString kCaption = QStringLiteral(" Tabulon 3 ");
const QString kTreeHint = QStringLiteral(
    "还没有登记任何数据库\n\n请用 \"数据库操作\" 菜单中的\n\"打开数据库\" 或 \"新建数据库\" 开始,\n"
    "或者把数据库文件拖放到这里");

// The local files among dropped URLs.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  // The test looks at the URL's scheme alone, so a dropped folder passes as well; a web link
  // dropped along with files is left out.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files.append(url.toLocalFile());
  return files;
}

// The name becomes the page's object name, the key by which PageOf finds it; the text is UTF-8 and
// is shown on the tab.
struct PageSpec {
  const char* name;
  const char* text;
};
// The order here is the order of the tabs. The last page is built like the others and then hidden
// by BuildControls.
const PageSpec kPages[] = {{"tbtmDBParams", "数据库参数"}, {"tbtmSchema", "架构"}, {"tbtmSQL", "SQL"},
                           {"tbtmTable", "数据表"},        {"tbtmDesign", "设计"}, {"tbtmReadme", "说明"}};
}  // namespace

MainWindow::MainWindow(DataModule& dm, QWidget* parent) : QWidget(parent), FDm(dm) {
  setObjectName(QStringLiteral("frm20210425"));
  // Both picture lists must exist before BuildControls, which hands ilMenu to the main menu.
  iltv = Pictures::CreateTreeImages(this);
  ilMenu = Pictures::CreateMenuImages(this);
  BuildControls();
  // A request to enable the tree has no effect while the designer is open; a request to disable it
  // goes through at any time.
  FDm.OnStructureTreeEnabled = [this](bool enabled) { tvDBStructure->setEnabled(enabled && !FDesigning); };
  FStructureTree = std::make_unique<StructureTree>(FDm, *tvDBStructure, [this](QTreeWidgetItem* node, int image) {
    node->setIcon(0, iltv->Icon(image));
  });
  // The helpers below take references to the tree, the stop button and one another, so their order
  // counts: the controls first, then FStructureTree before FRegistry, and FJobs before the four
  // that work through it.
  FRegistry = std::make_unique<DatabaseRegistry>(FDm, *tvDBStructure, *FStructureTree,
                                                  [this] {
                                                    // The tree moved its selection before the removal
                                                    // cleared the panes: show the selected node again.
                                                    ClearDatabaseInformation();
                                                    if (tvDBStructure->currentItem()) tvDBStructureChange();
                                                  });
  FRouter = std::make_unique<SelectionRouter>(FDm, *this);
  FJobs = std::make_unique<DatabaseJobs>(FDm, *this, *btnStopWork);
  FMaintenance = std::make_unique<Maintenance>(FDm, *this, *FJobs);
  FTransfer = std::make_unique<DataTransfer>(FDm, *this, *FJobs);
  FImport = std::make_unique<DataImport>(FDm, *this, *FJobs);
  FAlteration = std::make_unique<TableAlteration>(FDm, *this, *FJobs);
  FAppearance = std::make_unique<Appearance>(FDm, *stylbk1);
  // Connected after FRouter exists, because the slot passes the selection on to it.
  connect(tvDBStructure, &QTreeWidget::currentItemChanged, this, &MainWindow::tvDBStructureChange);
  const struct {
    const char* entry;
    void (MainWindow::*command)();
  } commands[] = {{"mBtnNewDB", &MainWindow::mBtnNewDBClick},
                  {"mBtnOpenDB", &MainWindow::mBtnOpenDBClick},
                  {"mBtnRemoveDB", &MainWindow::mBtnRemoveDBClick},
                  {"mBtnRemoveAllDB", &MainWindow::mBtnRemoveAllDBClick},
                  {"mBtnOptimizeDB", &MainWindow::mBtnOptimizeDBClick},
                  {"mBtnBackupDB", &MainWindow::mBtnBackupDBClick},
                  {"mBtnDMLSelect", &MainWindow::mBtnDMLSelectClick},
                  {"mBtnDMLInsert", &MainWindow::mBtnDMLInsertClick},
                  {"mBtnDMLUpdate", &MainWindow::mBtnDMLUpdateClick},
                  {"mBtnDMLDelete", &MainWindow::mBtnDMLDeleteClick},
                  {"mBtnCreateTable", &MainWindow::mBtnCreateTableClick},
                  {"mBtnModifyTable", &MainWindow::mBtnModifyTableClick},
                  {"mBtnTableUpdateName", &MainWindow::mBtnTableUpdateNameClick},
                  {"mBtnDeleteTable", &MainWindow::mBtnDeleteTableClick},
                  {"mBtnShowSystemTable", &MainWindow::mBtnShowSystemTableClick},
                  {"mBtnExportData", &MainWindow::mBtnExportDataClick},
                  {"mBtnExportDatabase", &MainWindow::mBtnExportDatabaseClick},
                  {"mBtnImportCsv", &MainWindow::mBtnImportCsvClick},
                  {"mBtnImportCsvTable", &MainWindow::mBtnImportCsvTableClick}};
  // The names must match those given in MainMenu, as an entry that is not found cannot be
  // connected to its command.
  for (const auto& command : commands)
    connect(FMainMenu->Entry(QLatin1String(command.entry)), &MenuButton::OnClick, this, command.command);
  connect(FMainMenu->Entry(QStringLiteral("mBtnExit")), &MenuButton::OnClick, this, &QWidget::close);
  // The entries are brought up to date whenever the bar paints, so code that changes the selection
  // or the design state need not tell the menu.
  connect(FMainMenu->mbMainMenu(), &MenuBar::OnPaint, this, &MainWindow::UpdateMenuStates);
  FMainMenu->mbMainMenu()->installEventFilter(this);
  new TreePopups(*this);
  // Connected after BuildControls has added the pages, so their adding does not run it. The border
  // colours are renewed at the next paint, not at once.
  connect(tbcContent, &QTabWidget::currentChanged, this, [this] {
    FStyleUpdated = true;
    update();
    // A table selected while another page was in front is read now.
    if (F_TableRecords && tbcContent->currentWidget() == PageOf(QStringLiteral("tbtmTable")))
      F_TableRecords->RefreshIfStale();
  });
}

MainWindow::~MainWindow() {
  // The callback captures this window, while the data module is only referenced and may live on,
  // so it is taken back before anything else.
  FDm.OnStructureTreeEnabled = nullptr;
  // The database nodes own connections the shared queries may point at.
  disconnect(tvDBStructure, nullptr, this, nullptr);
  // If FormCreate never came as far as creating the data components, there is no job to stop and
  // no query to move.
  if (!FDm.DataComponentsCreated()) return;
  // Work on a database ends before the nodes (and their connections) and
  // the views it reports to go.
  FDm.RecordsJob().Stop();
  // The job has ended by now, so the queries can change over to connections of the data module,
  // which do not go away with the tree nodes.
  FDm.RecordsQuery().SetConnection(&FDm.SpareConnection());
  FDm.SchemaQuery().SetConnection(&FDm.CreationConnection());
}

void MainWindow::BuildControls() {
  resize(kMinWidth, kMinHeight);
  stylbk1 = new StyleBook(this);
  stylbk1->setObjectName(QStringLiteral("stylbk1"));
  stylbk1->LoadDefault();
  stylbk1->ApplyToApplication();
  tbTitleBar = new TitleBar(this);
  tbTitleBar->setObjectName(QStringLiteral("tbTitleBar"));
  tbTitleBar->SetFormMinWidth(640);
  tbTitleBar->SetFormMinHeight(480);
  tbTitleBar->SetSizeGripVisible(true);
  auto* windowLayout = new QVBoxLayout(this);
  windowLayout->setContentsMargins(0, 0, 0, 0);
  // The button row is made here but not put in the window's layout; FormCreate moves it into the
  // title bar object's status bar.
  BuildScaleSet();
  FMainMenu = std::make_unique<MainMenu>(*this, ilMenu);
  windowLayout->addWidget(FMainMenu->mbMainMenu());

  layAllCompContainer = new QWidget(this);
  layAllCompContainer->setObjectName(QStringLiteral("layAllCompContainer"));
  windowLayout->addWidget(layAllCompContainer);
  auto* containerLayout = new QVBoxLayout(layAllCompContainer);
  containerLayout->setSpacing(0);

  lblDBInformation = new QLabel(layAllCompContainer);
  lblDBInformation->setObjectName(QStringLiteral("lblDBInfomation"));
  lblDBInformation->setFixedHeight(29);
  lblDBInformation->setContentsMargins(3, 0, 3, 0);
  // The label's mouse events pass through eventFilter so that the window can be dragged by it. The
  // filter reads FMainMenu, which is why the menu is built earlier.
  lblDBInformation->installEventFilter(this);
  // Needs both the title bar and the label, as it colours the two. The first call covers the style
  // already loaded, the connection below each later change.
  ApplyTitleBarColors();
  connect(stylbk1, &StyleBook::StyleChanged, this, &MainWindow::ApplyTitleBarColors);
  FPromptDrag = std::make_unique<WindowDrag>(*this);
  containerLayout->addWidget(lblDBInformation);

  splMainForm = new QSplitter(Qt::Horizontal, layAllCompContainer);
  splMainForm->setObjectName(QStringLiteral("splMainForm"));
  splMainForm->setHandleWidth(4);
  splMainForm->setChildrenCollapsible(false);
  containerLayout->addWidget(splMainForm, 1);

  tvDBStructure = new TreeView(splMainForm);
  tvDBStructure->setObjectName(QStringLiteral("tvDBStructure"));
  tvDBStructure->Extension().SetSelectBarOpacity(0.5f);
  tvDBStructure->Extension().SetBorderColor(0xFFFFFFFF);
  tvDBStructure->setHeaderHidden(true);
  tvDBStructure->setMinimumWidth(50);
  tvDBStructure->setContentsMargins(0, 0, 1, 1);
  lblTreeHint = new EmptyViewHint(*tvDBStructure, kTreeHint);
  lblTreeHint->setObjectName(QStringLiteral("lblTreeHint"));
  // The window as a whole takes drops, not just the tree whose hint invites them.
  setAcceptDrops(true);

  tbcContent = new QTabWidget(splMainForm);
  tbcContent->setObjectName(QStringLiteral("tbcContent"));
  tbcContent->setMinimumWidth(50);
  for (const PageSpec& spec : kPages) {
    auto* page = new QWidget(tbcContent);
    page->setObjectName(QLatin1String(spec.name));
    // The page gets its empty layout now, since EmbedContentViews adds the view to the layout it
    // finds there.
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    tbcContent->addTab(page, QString::fromUtf8(spec.text));
  }
  // Hiding keeps the page and its index, so loops over count() still meet it.
  tbcContent->setTabVisible(tbcContent->indexOf(PageOf(QStringLiteral("tbtmReadme"))), false);

  // With a stretch of 1 for the pages and none for the tree, extra width goes to the pages and the
  // tree keeps its own.
  splMainForm->setStretchFactor(1, 1);
  splMainForm->setSizes({259, kMinWidth - 259});
}

// The status bar's layout: "更换样式", the disabled "一键测试设计数据表" and the
// scale command.
void MainWindow::ApplyTitleBarColors() {
  // A style without title bar colours gives the fallback pair, written as alpha, red, green, blue:
  // 0xFF0C70C0 is an opaque blue behind white text. The label's style sheet takes the font colour
  // without its alpha, so white becomes "#ffffff".
  const WindowColors colors = TitleBarColorsOf(stylbk1).value_or(WindowColors{0xFF0C70C0, 0xFFFFFFFF});
  tbTitleBar->SetFormColor(colors.FormColor);
  tbTitleBar->SetFontColor(colors.FontColor);
  // The prompt line stands on the window's own colour, in the title's text colour.
  lblDBInformation->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(colors.FontColor).name()));
}

void MainWindow::BuildScaleSet() {
  layScaleSet = new QWidget(this);
  layScaleSet->setObjectName(QStringLiteral("layScaleSet"));
  auto* layout = new QHBoxLayout(layScaleSet);
  layout->setContentsMargins(30, 0, 0, 3);
  btnChangeStyle = new QPushButton(QStringLiteral("更换样式"), layScaleSet);
  btnChangeStyle->setObjectName(QStringLiteral("btnChangeStyle"));
  btn1 = new QPushButton(QStringLiteral("一键测试设计数据表"), layScaleSet);
  btn1->setObjectName(QStringLiteral("btn1"));
  btn1->setEnabled(false);
  btnScaleSet = new QPushButton(QStringLiteral("显示比例"), layScaleSet);
  btnScaleSet->setObjectName(QStringLiteral("btnScaleSet"));
  // The click is not connected here: the constructor hands this button to DatabaseJobs.
  btnStopWork = new QPushButton(QStringLiteral("停止"), layScaleSet);
  btnStopWork->setObjectName(QStringLiteral("btnStopWork"));
  for (QPushButton* button : {btnChangeStyle, btn1, btnScaleSet, btnStopWork}) layout->addWidget(button);
  layout->addStretch(1);
  connect(btnChangeStyle, &QPushButton::clicked, this, &MainWindow::btnChangeStyleClick);
  connect(btnScaleSet, &QPushButton::clicked, this, &MainWindow::btnScaleSetClick);
}

// The tab widget keeps its pages inside an inner stacked widget, so the search has to go deeper
// than direct children, as findChild does by default. An unknown name gives null, which the
// callers do not check; they pass names from kPages.
QWidget* MainWindow::PageOf(const QString& pageName) const {
  return tbcContent->findChild<QWidget*>(pageName);
}

// Returns false when the settings store cannot be opened; options, window size and tree are then
// left as they were. The views come before the options because the SQL font size is set on
// F_SQLText while the options are read.
bool MainWindow::FormCreate() {
  FitMinimumSizeToScreen();
  FStyleUpdated = true;
  tbTitleBar->SetTitleBarEnabled(true);
  QWidget* statusBar = tbTitleBar->StatusBar();
  // A status bar that already has a layout keeps it; a second layout on the same widget would be
  // refused by Qt.
  if (!statusBar->layout()) new QHBoxLayout(statusBar);
  statusBar->layout()->setContentsMargins(0, 0, 0, 0);
  statusBar->layout()->addWidget(layScaleSet);
  layout()->setContentsMargins(tbTitleBar->SizedWidth(), 0, tbTitleBar->SizedWidth(), 0);
  tbTitleBar->SetCanAdjustSize(true);
  EmbedContentViews();
  FDm.CreateDataComponents();
  if (!FDm.Settings().OpenParamsDB()) return false;
  Get_ParamsDB_TableParams();
  ApplyWindowSettings();
  // Must come after ApplyWindowSettings, which clears the tree.
  FStructureTree->Fill_DBStructureToTreeview([this] { tvDBStructureChange(); });
  FMaintenance->RemoveBackupLeftovers();
  F_SQLText->LoadQueryTabs();
  SetBorderColours();
  return true;
}

// Each view is made once: a pointer already set skips its block, so another call adds nothing. The
// pages and their layouts must exist, and the callbacks rely on the helpers made in the
// constructor.
void MainWindow::EmbedContentViews() {
  auto embed = [this](ContentView* view, const char* page) {
    PageOf(QLatin1String(page))->layout()->addWidget(view->Root());
  };
  if (!F_DBParams) embed(F_DBParams = new DatabaseParamsView(this), "tbtmDBParams");
  if (!F_DBSchema) embed(F_DBSchema = new SchemaView(this), "tbtmSchema");
  if (!F_SQLText) {
    embed(F_SQLText = new SqlWorkspace(this, FDm), "tbtmSQL");
    F_SQLText->SetStructureTree(tvDBStructure, iltv);
    F_SQLText->ExportResult = [this] { FTransfer->ExportSqlResult(); };
  }
  if (!F_TableRecords) {
    embed(F_TableRecords = new RecordsView(this, FDm), "tbtmTable");
    F_TableRecords->SetStructureTree(tvDBStructure);
    F_TableRecords->ExportShownRows = [this] { FTransfer->ExportShownRecords(); };
  }
  if (!F_DesignTable) {
    embed(F_DesignTable = new TableDesignView(this, FDm), "tbtmDesign");
    F_DesignTable->SetStructureTree(tvDBStructure, iltv->Icon(StructureTree::kTableImage));
    // Handed over as a function, not as a finished value, so each box the designer opens gets the
    // colour and scale in force at that moment.
    F_DesignTable->DialogParams = [this](const QString& caption) { return DialogParams(caption); };
    F_DesignTable->OnCloseDesigner = [this] { EndDesign(); };
    F_DesignTable->OnApplyAlter = [this](const AlterRequest& request) { FAlteration->Apply(request); };
  }
}

// The scale is read from the content container itself, so a box matches what is on the screen.
CallBackParams MainWindow::DialogParams(const QString& caption) const {
  CallBackParams params = CallBackParams::Create(caption);
  params.StyleBook = stylbk1;
  params.BackgroundColor = tbTitleBar->FormColor();
  params.Scale = static_cast<float>(Scaling::ScaleOf(*layAllCompContainer));
  return params;
}

void MainWindow::Get_ParamsDB_TableParams() {
  GetOptionsParams();
  FAppearance->GetStyleFileParamsAndSetStyle();
}

// Reads the options in a fixed order. Each one stands alone: a value that
// cannot be read or is not a finite number gives that option its default,
// and a number outside the option's range is brought into it. The failures
// are reported together, once.
void MainWindow::GetOptionsParams() {
  SettingsStore& store = FDm.Settings();
  QStringList failures;
  // A failed read leaves the fallback in place and notes the key with its error. The finite test
  // comes before the clamp because a NaN would pass through std::clamp unchanged. For
  // CONTENT_SCALE a stored 5 becomes 2, a stored 0.1 becomes 0.7 and a NaN becomes 1.
  auto option = [&](const char* key, double fallback, double least, double most) {
    double value = fallback;
    try {
      value = store.GetOption(QLatin1String(key), fallback);
    } catch (const std::exception& error) {
      failures.append(QLatin1String(key) + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
    return std::isfinite(value) ? std::clamp(value, least, most) : fallback;
  };
  // The cast drops the fraction, so 1360.9 gives 1360, and the upper limit keeps the number well
  // inside the range of int.
  FDm.SetFormWidth(static_cast<int>(option("WINDOW_WIDTH", 1360, 1, 100000)));
  FDm.SetFormHeight(static_cast<int>(option("WINDOW_HEIGHT", 768, 1, 100000)));
  // The scale dialog offers 70 % to 200 %.
  SetContentScale(static_cast<float>(option("CONTENT_SCALE", 1, 0.7, 2)));
  // A value that differs from the current scale is also written back by the setter, so a stored 3
  // is replaced by 2 in the store.
  SetMenuBarScale(static_cast<float>(option("MENUBAR_SCALE", 1, 0.7, 2)));
  FDm.SetFormOpacity(static_cast<float>(option("WINDOW_OPACITY", 1, 0.1, 1)));
  F_SQLText->SetSQLText_FontSize(static_cast<float>(option("SQLTEXT_FONTSIZE", 12, 9, 42)));
  // Any stored number above 0 counts as maximised, even 0.5.
  FStartMaximized = option("WINDOW_MAXIMIZED", 0, 0, 1) != 0;
  FDm.SettingsQuery().Close();
  if (!failures.isEmpty())
    FDm.ShowMessage(QStringLiteral(
                        " 在 __QV_MF_Get_ParamsDB_TableParams_3 例程的子例程 __INPROC_GetOptionsParams 中发生错误! ") +
                    QChar(13) + failures.join(QChar(13)));
}

// The screen the window is on comes first, then the primary one; with no screen at all the
// built-in minimum size stands in. The available area leaves out what the system reserves, such as
// a taskbar.
QSize MainWindow::ScreenArea() const {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().size() : QSize(kMinWidth, kMinHeight);
}

// Keeps the minimum size from exceeding the screen: on a free area 600 high, a larger kMinHeight
// gives way to 600.
void MainWindow::FitMinimumSizeToScreen() {
  const QSize area = ScreenArea();
  setMinimumSize(std::min(kMinWidth, area.width()), std::min(kMinHeight, area.height()));
}

// The stored normal size, within the screen's free area so that the title
// bar and its buttons are always reachable, centred; maximised again when
// the program ended maximised.
void MainWindow::ApplyWindowSettings() {
  setWindowTitle(kCaption);
  // Run again just before the clamps below, because std::clamp requires the lower bound not to
  // exceed the upper one, and the window may be on another screen by now.
  FitMinimumSizeToScreen();
  const QSize area = ScreenArea();
  // On a free area 1920 wide, a stored width of 5000 becomes 1920, and one below the minimum is
  // raised to it.
  resize(std::clamp(FDm.FormWidth(), minimumWidth(), area.width()),
         std::clamp(FDm.FormHeight(), minimumHeight(), area.height()));
  WindowPlacement::CentreOnScreen(*this);
  // Maximising comes last, once the normal size and place have been set.
  if (FStartMaximized) tbTitleBar->MaximizeWindow();
  splMainForm->setContentsMargins(0, 2, 0, 2);
  tvDBStructure->clear();
  tbcContent->setCurrentWidget(PageOf(QStringLiteral("tbtmDBParams")));
  StylePatches::AddTabHighlight(*tbcContent);
  layAllCompContainer->setContentsMargins(6, 3, 6, 3);
  lblDBInformation->clear();
  tbTitleBar->SetFormOpacity(FDm.FormOpacity());
  tbTitleBar->SetCaption(kCaption);
}

// The scale takes effect before it is stored, so a failed write costs a message but the new scale
// stays for this run. The number is written with six significant digits: 0.7 held as a float is
// about 0.69999999, yet is stored as "0.7" and so stays within the range checked on reading.
void MainWindow::SetContentScale(float scale) {
  if (scale == FContentScale) return;
  FContentScale = scale;
  Scaling::ApplyScale(*layAllCompContainer, scale);
  try {
    FDm.Settings().UpdateOption(QStringLiteral("CONTENT_SCALE"), QString::number(scale));
  } catch (const std::exception& error) {
    FDm.ShowMessage(QStringLiteral(" Tfrm20210425.SetContentScale ") +
                    QStringLiteral("例程中, 保存内容缩放比例值时发生错误! ") + QChar(13) + QString::fromUtf8(error.what()));
  }
}

// The button row in the status bar is scaled along with the menu, while the content has its own
// scale. A failed write is handled as in SetContentScale.
void MainWindow::SetMenuBarScale(float scale) {
  if (scale == FMenuBarScale) return;
  FMenuBarScale = scale;
  FMainMenu->mbMainMenu()->SetScale(scale);
  Scaling::ApplyScale(*layScaleSet, scale);
  try {
    FDm.Settings().UpdateOption(QStringLiteral("MENUBAR_SCALE"), QString::number(scale));
  } catch (const std::exception& error) {
    FDm.ShowMessage(QStringLiteral(" Tfrm20210425.SetMenuBaarScale ") +
                    QStringLiteral("例程中, 保存菜单条缩放比例值时发生错误! ") + QChar(13) + QString::fromUtf8(error.what()));
  }
}

// A failing write may throw from here; closeEvent catches it. The normal rectangle is stored even
// when the window is maximised, or the next start would take the full screen as its normal size.
void MainWindow::FormSaveState() {
  // The normal size is kept, and whether the window was maximised.
  const QRect normal = tbTitleBar->NormalRect();
  FDm.Settings().UpdateOptionOnSave(QStringLiteral("WINDOW_WIDTH"), normal.width());
  FDm.Settings().UpdateOptionOnSave(QStringLiteral("WINDOW_HEIGHT"), normal.height());
  FDm.Settings().UpdateOptionOnSave(QStringLiteral("WINDOW_MAXIMIZED"), tbTitleBar->Maximized() ? 1 : 0);
}

void MainWindow::mBtnNewDBClick() { FRegistry->NewDatabase(); }
void MainWindow::mBtnOpenDBClick() { FRegistry->OpenDatabase(); }
void MainWindow::mBtnRemoveDBClick() { FRegistry->RemoveDatabase(); }
void MainWindow::mBtnRemoveAllDBClick() { FRegistry->RemoveAllDatabases(); }
void MainWindow::mBtnOptimizeDBClick() { FMaintenance->OptimizeDatabase(); }
void MainWindow::mBtnExportDataClick() { FTransfer->ExportTable(); }
void MainWindow::mBtnExportDatabaseClick() { FTransfer->ExportDatabase(); }
void MainWindow::mBtnImportCsvClick() { FImport->ImportIntoNewTable(); }
void MainWindow::mBtnImportCsvTableClick() { FImport->ImportIntoSelectedTable(); }
void MainWindow::mBtnBackupDBClick() { FMaintenance->BackupDatabase(); }
// The four template commands differ in the template alone; the node is the one current at the
// moment of the click.
void MainWindow::mBtnDMLSelectClick() {
  FMaintenance->PutDMLTemplate(tvDBStructure->currentItem(), Maintenance::Template::Select);
}
void MainWindow::mBtnDMLInsertClick() {
  FMaintenance->PutDMLTemplate(tvDBStructure->currentItem(), Maintenance::Template::Insert);
}
void MainWindow::mBtnDMLUpdateClick() {
  FMaintenance->PutDMLTemplate(tvDBStructure->currentItem(), Maintenance::Template::Update);
}
void MainWindow::mBtnDMLDeleteClick() {
  FMaintenance->PutDMLTemplate(tvDBStructure->currentItem(), Maintenance::Template::Delete);
}

// Opens the designer on the selected node's database: the tree is locked
// so that the database stays the one chosen, every page but "设计" is off,
// and the page in front is remembered.
void MainWindow::mBtnCreateTableClick() {
  QTreeWidgetItem* database = TreeNodes::DatabaseNodeOf(tvDBStructure->currentItem());
  if (!database || FDesigning) return;
  // The design state is set up first, so the tree is already locked and the page in front when the
  // designer opens.
  BeginDesign(QStringLiteral("设计"));
  F_DesignTable->OpenDesigner(database);
}

void MainWindow::BeginDesign(const QString& tabText) {
  // Running work is stopped before the tree and the other pages are locked.
  FDm.RecordsJob().Stop();
  FDesigning = true;
  tvDBStructure->setEnabled(false);
  // Remembered before the design page comes to the front, since afterwards the current page would
  // be the design page itself.
  FOldSelectTab = tbcContent->currentWidget();
  QWidget* design = PageOf(QStringLiteral("tbtmDesign"));
  tbcContent->setTabText(tbcContent->indexOf(design), tabText);
  // The design page is enabled and in front before the others go off, so
  // that the tab control does not wander to another page meanwhile.
  tbcContent->setTabEnabled(tbcContent->indexOf(design), true);
  tbcContent->setCurrentWidget(design);
  // EndDesign does not switch these tabs on again itself; it routes the selection and then asks
  // which tabs are enabled.
  for (int page = 0; page < tbcContent->count(); ++page)
    if (tbcContent->widget(page) != design) tbcContent->setTabEnabled(page, false);
}

void MainWindow::EndDesign() {
  if (!FDesigning) return;
  // Cleared before the selection is routed below, because tvDBStructureChange does nothing while
  // it is set. A second call ends at the test above.
  FDesigning = false;
  QWidget* design = PageOf(QStringLiteral("tbtmDesign"));
  tbcContent->setTabText(tbcContent->indexOf(design), QStringLiteral("设计"));
  tvDBStructure->setEnabled(true);
  tvDBStructureChange();
  // The selection routed just now decides here: if the remembered page is disabled, the page in
  // front is left as it is.
  if (FOldSelectTab && tbcContent->isTabEnabled(tbcContent->indexOf(FOldSelectTab)))
    tbcContent->setCurrentWidget(FOldSelectTab);
  FOldSelectTab = nullptr;
}

void MainWindow::OpenFromOutside(const QStringList& paths) {
  // Only the minimised flag is removed, so a window that was maximised before comes back
  // maximised.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  // A call without files just brings the window to the front, even while the designer is open.
  if (paths.isEmpty()) return;
  // The open command is off while the designer is open, and so is this.
  if (FDesigning) {
    FDm.ShowMessage(QStringLiteral(" 正在设计数据表, 请在设计结束后再打开数据库 "));
    return;
  }
  FRegistry->OpenFiles(paths);
}

// What the stopped work tells is read before the window goes.
void MainWindow::CloseWhenNoBoxIsOpen() {
  // Closing under an open modal box would cut it off, so the question is asked again every 100 ms
  // until no box is left.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(100, this, &MainWindow::CloseWhenNoBoxIsOpen);
    return;
  }
  // Cleared before close(), which runs closeEvent again: should another job be running by then,
  // that pass must be able to connect anew.
  FCloseAfterStop = false;
  close();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag that is not accepted here brings no drop, so the pointer already shows the refusal.
  if (!FDesigning && !DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  // Tested again at the drop itself, since the answer given when the drag entered held for that
  // moment.
  if (FDesigning || files.isEmpty()) return;
  event->acceptProposedAction();
  OpenFromOutside(files);
}

void MainWindow::mBtnModifyTableClick() { FAlteration->Modify(); }
void MainWindow::mBtnTableUpdateNameClick() { FMaintenance->RenameTable(); }
void MainWindow::mBtnDeleteTableClick() { FMaintenance->DeleteTable(); }
void MainWindow::mBtnShowSystemTableClick() { FMaintenance->ShowSystemTable(); }
// While the designer is open its database stays the selected one: nothing
// that changes the tree meanwhile routes a selection.
void MainWindow::tvDBStructureChange() {
  if (!FDesigning) FRouter->tvDBStructureChange();
}
void MainWindow::btnChangeStyleClick() {
  FAppearance->btnChangeStyleClick();
  // The new colours reach the borders in the paint that update() asks for.
  FStyleUpdated = true;
  update();
}

// After databases left the tree: nothing may show what they held.
void MainWindow::ClearDatabaseInformation() {
  // The node may already be deleted, so the pointer must not outlive this call. The parameter and
  // schema views are used without a null check, which means EmbedContentViews has to have run.
  FSelectedNode = nullptr;
  lblDBInformation->clear();
  GridUtils::ClearGridRows(*F_DBParams->strgParams);
  F_DBParams->mmoOtherParams->clear();
  F_DBSchema->mmoDBSchema->clear();
}

// The dialog starts with both current scales, and its callback applies each one only if it
// changed: going from 1 to 1.25 for the menu alone neither rescales nor stores the content scale.
void MainWindow::btnScaleSetClick() {
  ShowScaleDialog(this, QStringLiteral("显示比例"),
                  [this](float contentScale, float menuBarScale) {
                    if (contentScale != Scaling::ScaleOf(*layAllCompContainer)) SetContentScale(contentScale);
                    if (menuBarScale != FMenuBarScale) SetMenuBarScale(menuBarScale);
                  },
                  FContentScale, FMenuBarScale);
}

void MainWindow::UpdateMenuStates() {
  // An empty tree counts as no selection, whatever current item it reports.
  QTreeWidgetItem* selected = tvDBStructure->topLevelItemCount() > 0 ? tvDBStructure->currentItem() : nullptr;
  FMainMenu->ApplyStates(MenuStatesFor(FDesigning, TreeNodes::NodeLevel(selected)));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is only looked at: the base class answer lets the label and the menu bar handle it
  // as usual.
  if (watched == lblDBInformation || watched == FMainMenu->mbMainMenu()) DragWindowIfNormal(event);
  return QWidget::eventFilter(watched, event);
}

void MainWindow::DragWindowIfNormal(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Only the press asks for the normal state, so pressing on a maximised window hands no
      // starting point to the drag.
      if (tbTitleBar->FormState() == fsNormal)
        FPromptDrag->Press(static_cast<QMouseEvent*>(event)->globalPosition());
      break;
    case QEvent::MouseMove:
      // Screen coordinates are used because the window moves under the pointer, which would shift
      // positions measured inside it.
      FPromptDrag->Move(static_cast<QMouseEvent*>(event)->globalPosition());
      break;
    case QEvent::MouseButtonRelease:
      FPromptDrag->Release();
      break;
    default:
      break;
  }
}

void MainWindow::paintEvent(QPaintEvent* event) {
  // However many style or page changes came before this paint, the colours are set once.
  if (FStyleUpdated) SetBorderColours();
  QWidget::paintEvent(event);
}

void MainWindow::SetBorderColours() {
  // The tree takes the style's button text colour as its border colour on
  // its next paint; the views take the same colour now.
  TreeViewExtension& tree = tvDBStructure->Extension();
  // A tree with a border colour of its own keeps it, and the splitter and the views then follow
  // that colour instead of the style's.
  if (tree.BorderDefaultColor()) tree.SetBorderColor(StyleLookup::ButtonTextColorOf(stylbk1));
  const QColor colour = QColor::fromRgba(tree.BorderColor());
  const qreal opacity = tree.BorderOpacity();
  StylePatches::AddSplitterTint(*splMainForm, colour, StylePatches::kSplitterTintOpacity);
  for (ContentView* view : std::initializer_list<ContentView*>{F_DBParams, F_DBSchema, F_SQLText, F_TableRecords,
                                                                 F_DesignTable}) {
    // The window can be painted before EmbedContentViews has made the views.
    if (!view) continue;
    view->SetBorderColor(colour);
    view->SetBorderOpacity(opacity);
  }
  // Cleared at the end, so that the next paint does not set the same colours again.
  FStyleUpdated = false;
}

// One request to close may pass here several times: once to settle edits, once to stop running
// work, and a last time to store the state and go. The earlier passes ignore the event and arrange
// for close() to be called again.
void MainWindow::closeEvent(QCloseEvent* event) {
  // Changes not yet written are written or dropped first; kept, the window
  // stays open.
  if (!FDm.SettleEdits(nullptr, [this] { QTimer::singleShot(0, this, &QWidget::close); })) {
    // The function handed to SettleEdits closes through a zero timer, so the new attempt starts
    // from the event loop and not inside the call that settled the edits.
    event->ignore();
    return;
  }
  // Running work is stopped without waiting for it: the window goes on
  // painting until the work has ended, and closes then.
  SqlJob& job = FDm.RecordsJob();
  if (job.Running()) {
    job.RequestStop();
    lblDBInformation->setText(QStringLiteral(" 正在停止… "));
    // Pressing close repeatedly while the work is stopping must not add a connection each time;
    // the flag lets the first press alone connect.
    if (!FCloseAfterStop) {
      FCloseAfterStop = true;
      // Queued, the slot runs from the event loop after the signal has been delivered;
      // single-shot, the connection is gone after the first Finished, so a later job does not
      // close the window.
      connect(&job, &SqlJob::Finished, this, &MainWindow::CloseWhenNoBoxIsOpen,
              Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    event->ignore();
    return;
  }
  // Reached only when the window really goes. F_SQLText is null if FormCreate never embedded the
  // views.
  if (F_SQLText) F_SQLText->StoreEditorText();
  try {
    FormSaveState();
  } catch (const std::exception& error) {
    // A failure to store the window's state is told but does not keep the window open.
    FDm.ShowMessage(QString::fromUtf8(error.what()));
  }
  QWidget::closeEvent(event);
}
