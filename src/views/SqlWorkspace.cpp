/*
 * Builds the SQL page and moves one shared editor between its query tabs. Each tab page is an
 * empty shell; the layout holding the editor is re-parented into the page in front, and FEditorKey
 * records whose text it holds. A tab change therefore stores the old text under that key first,
 * then moves the editor, then loads the new tab's row from the store. Running, explaining and
 * stopping go to the runner, which reads the text and shows tips and results through this class. A
 * tab change during a run is put off until the records job has finished.
 */
#include "views/SqlWorkspace.h"

#include <QEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"
#include "data/store/QueryTextStore.h"
#include "data/store/RunHistory.h"
#include "data/store/SettingsStore.h"
#include "dialogs/VisibleColumnsDialog.h"
#include "kit/controls/IconButton.h"
#include "kit/controls/TrackBar.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/Menus.h"
#include "kit/style/StylePatches.h"
#include "kit/text/FindReplaceBar.h"
#include "kit/text/SqlEditor.h"
#include "views/DatabaseNode.h"
#include "views/SqlHistoryPane.h"
#include "views/SqlResults.h"
#include "views/SqlCompletionSource.h"
#include "views/SqlRunner.h"
#include "views/TreeNodes.h"

// Matched through Key in lower case, so stored rows may spell it in either case. The tab with this
// name sits at index 0, is built by BuildControls and can't be deleted.
const QString SqlWorkspace::kFirstTab = QStringLiteral("SQLTEXT0");

namespace {
QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }
// The form in which tabs are looked up in the store and compared: "SQLTEXT3" becomes "sqltext3".
// Both sides of a comparison must be in this form, hence the kFirstTab.toLower() calls below.
QString Key(const QString& tabText) { return TextUtils::TrimControl(tabText).toLower(); }
}  // namespace

// The order matters: the store and the history exist before BuildControls, which hands the history
// to its pane. The runner and the completion source come after it, because the completion source
// takes a reference to the editor that BuildControls creates.
SqlWorkspace::SqlWorkspace(QObject* owner, DataModule& dm)
    : ContentView(owner, QStringLiteral("laySQLTextRoot")),
      FDm(dm),
      FStore(std::make_unique<QueryTextStore>(dm)),
      FHistory(std::make_unique<RunHistory>(dm)) {
  setObjectName(QStringLiteral("TfrmSQLText"));
  BuildControls();
  FRunner = std::make_unique<SqlRunner>(dm, *this);
  FCompletion = std::make_unique<SqlCompletionSource>(
      dm, *mmoSQLText, [this] { return SelectedNode(); }, [this](const QString& text) { SetTip(text); });
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them forward, and deleting them there would not compile.
SqlWorkspace::~SqlWorkspace() = default;

// Runs once, before FRunner exists. The handler of a tab change uses FRunner, so nothing here may
// change the current tab after currentChanged is connected.
void SqlWorkspace::BuildControls() {
  splSQLHistory = new QSplitter(Qt::Horizontal, Root());
  splSQLHistory->setObjectName(QStringLiteral("splSQLHistory"));
  splSQLHistory->setChildrenCollapsible(false);
  Root()->layout()->addWidget(splSQLHistory);
  splSQLText = new QSplitter(Qt::Vertical, splSQLHistory);
  splSQLText->setObjectName(QStringLiteral("splSQLText"));
  splSQLText->setChildrenCollapsible(false);
  splSQLHistory->addWidget(splSQLText);

  tbcSQLText = new QTabWidget(splSQLText);
  tbcSQLText->setObjectName(QStringLiteral("tbcSQLText"));
  tbcSQLText->setMinimumHeight(100);
  tbcSQLText->setUsesScrollButtons(false);

  // Has no parent yet; adding it to the first page's layout further down gives it one. From then
  // on it belongs to whichever page holds it.
  laySQLText = new QWidget;
  laySQLText->setObjectName(QStringLiteral("laySQLText"));
  auto* editorLayout = new QVBoxLayout(laySQLText);
  editorLayout->setContentsMargins(0, 0, 0, 0);
  editorLayout->setSpacing(3);
  mmoSQLText = new SqlEditor(laySQLText);
  mmoSQLText->setObjectName(QStringLiteral("mmoSQLText"));
  editorLayout->addWidget(mmoSQLText, 1);
  editorLayout->addWidget(new FindReplaceBar(*mmoSQLText, laySQLText));
  auto* toolBar = new QWidget(laySQLText);
  toolBar->setObjectName(QStringLiteral("laySQLTextToolBar"));
  toolBar->setFixedHeight(38);
  auto* toolLayout = new QHBoxLayout(toolBar);
  toolLayout->setContentsMargins(3, 3, 3, 3);
  sbtnRunSQL = new QPushButton(QStringLiteral("执行 SQL 命令"), toolBar);
  sbtnRunSQL->setObjectName(QStringLiteral("sbtnRunSQL"));
  sbtnRunSQL->setMinimumWidth(160);
  toolLayout->addWidget(sbtnRunSQL);
  // Holds the addresses of the button members, so the loop can both create each button and store
  // it in its member.
  const struct {
    QPushButton** button;
    const char* name;
    const char* text;
    const char* tip;
  } tools[] = {{&sbtnRunStatement, "sbtnRunStatement", "执行当前语句", "Ctrl+Shift+Enter"},
               {&sbtnExplainSQL, "sbtnExplainSQL", "执行计划", "Ctrl+E"},
               {&sbtnSQLHistory, "sbtnSQLHistory", "历史记录", "Ctrl+H"}};
  for (const auto& tool : tools) {
    *tool.button = new QPushButton(QString::fromUtf8(tool.text), toolBar);
    (*tool.button)->setObjectName(QLatin1String(tool.name));
    (*tool.button)->setToolTip(QLatin1String(tool.tip));
    toolLayout->addWidget(*tool.button);
  }
  trabFontSize = new TrackBar(toolBar);
  trabFontSize->setObjectName(QStringLiteral("trabFontSize"));
  TrackBarExtension& fontSize = trabFontSize->Extension();
  fontSize.SetMin(9);
  fontSize.SetMax(42);
  fontSize.SetFrequency(1);
  fontSize.SetDecimalPointDigit(dpdZero);
  fontSize.SetPromptDirection(pdLeft);
  fontSize.SetPromptText(QStringLiteral("字体大小"));
  fontSize.SetPromptWidth(100);
  fontSize.SetPercentVisible(false);
  fontSize.SetTracking(true);
  // Set before OnTracking is connected, so the start value doesn't reach trabFontSizeTracking and
  // isn't written to the settings.
  fontSize.SetValue(FSQLText_FontSize);
  trabFontSize->setFixedWidth(300);
  toolLayout->addSpacing(20);
  toolLayout->addWidget(trabFontSize);
  lblExecuteSQLTextTip = new QLabel(toolBar);
  lblExecuteSQLTextTip->setObjectName(QStringLiteral("lblExecuteSQLTextTip"));
  lblExecuteSQLTextTip->setAlignment(Qt::AlignCenter);
  // With its width ignored, a long tip can't push the tool bar or the window wider; the label just
  // takes the room that is left.
  lblExecuteSQLTextTip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  toolLayout->addWidget(lblExecuteSQLTextTip, 1);
  editorLayout->addWidget(toolBar);
  // Adds the first page while btnAddTabItem is still null, which is why UpdateTabButtons checks
  // for it. It also comes before currentChanged is connected: the first page of an empty tab
  // widget becomes current at once and would otherwise start a tab change.
  AddTabPage(kFirstTab)->layout()->addWidget(laySQLText);

  // ExportResult is tested when the export is asked for, not here, because it is a public member
  // that can be set after the page is built.
  FResults = new SqlResults(splSQLText, {[this](StringGrid& grid) { HeaderClick(grid); }, [this] {
                                            if (ExportResult) ExportResult();
                                          }});
  splSQLText->addWidget(FResults->Tabs());
  tbcSQLResults = FResults->Tabs();
  strgSQLTextRecords = &FResults->FirstGrid();
  // The first grid exists before StyleGrid is assigned, so it is styled directly here.
  StyleResultGrid(*strgSQLTextRecords);
  FResults->StyleGrid = [this](StringGrid& grid) { StyleResultGrid(grid); };
  splSQLText->setStretchFactor(0, 1);
  splSQLText->setStretchFactor(1, 1);

  // A child of the tab widget but in no layout: PlaceTabButtons moves it by hand to the right of
  // the last tab.
  FTabButtons = new QWidget(tbcSQLText);
  auto* buttonsLayout = new QHBoxLayout(FTabButtons);
  buttonsLayout->setContentsMargins(0, 0, 0, 0);
  buttonsLayout->setSpacing(2);
  btnAddTabItem = new IconButton(FTabButtons);
  btnAddTabItem->setObjectName(QStringLiteral("btnAddTabItem"));
  btnAddTabItem->SetCharCategory(ccPlus);
  btnDelTabItem = new IconButton(FTabButtons);
  btnDelTabItem->setObjectName(QStringLiteral("btnDelTabItem"));
  btnDelTabItem->SetCharCategory(ccReduce);
  for (IconButton* button : {btnAddTabItem, btnDelTabItem}) {
    button->setFixedSize(26, 26);
    buttonsLayout->addWidget(button);
  }
  FTabBar = tbcSQLText->tabBar();
  // Installed after FTabButtons exists, since the filter calls PlaceTabButtons on the bar's resize
  // and layout events.
  FTabBar->installEventFilter(this);
  BuildTabMenu();
  StylePatches::AddTabHighlight(*tbcSQLText);
  StylePatches::AddBorderRectangle(*mmoSQLText, true);

  connect(btnAddTabItem, &QAbstractButton::clicked, this, &SqlWorkspace::btnAddTabItemClick);
  connect(btnDelTabItem, &QAbstractButton::clicked, this, &SqlWorkspace::btnDelTabItemClick);
  connect(sbtnRunSQL, &QPushButton::clicked, this, &SqlWorkspace::sbtnRunSQLClick);
  connect(sbtnRunStatement, &QPushButton::clicked, this, &SqlWorkspace::sbtnRunStatementClick);
  connect(sbtnExplainSQL, &QPushButton::clicked, this, &SqlWorkspace::sbtnExplainSQLClick);
  connect(sbtnSQLHistory, &QPushButton::clicked, this, &SqlWorkspace::sbtnSQLHistoryClick);
  connect(mmoSQLText, &SqlEditor::RunRequested, this, &SqlWorkspace::sbtnRunSQLClick);
  connect(mmoSQLText, &SqlEditor::RunStatementRequested, this, &SqlWorkspace::sbtnRunStatementClick);
  AddShortcut("Ctrl+E", &SqlWorkspace::sbtnExplainSQLClick);
  AddShortcut("Ctrl+H", &SqlWorkspace::sbtnSQLHistoryClick);
  connect(trabFontSize, &TrackBar::OnTracking, this, &SqlWorkspace::trabFontSizeTracking);
  connect(tbcSQLText, &QTabWidget::currentChanged, this, &SqlWorkspace::tbcSQLTextChange);
  AddShortcut("Ctrl+N", &SqlWorkspace::btnAddTabItemClick);
  AddShortcut("Ctrl+D", &SqlWorkspace::btnDelTabItemClick);
  BuildHistoryPane();
  mmoSQLText->SetFontSize(FSQLText_FontSize);
  UpdateTabButtons();
  // Must stay after the editor, the splitter and FResults are created, because it uses all three.
  ApplyBorder();
}

// The context limits the keys to the time when the focus is in Root() or one of its children, so
// the same keys can serve other pages. A shortcut calls its command whether or not the matching
// button is enabled, so commands have to check their own conditions.
void SqlWorkspace::AddShortcut(const char* keys, void (SqlWorkspace::*command)()) {
  auto* shortcut = new QShortcut(QKeySequence(QLatin1String(keys)), Root());
  shortcut->setContext(Qt::WidgetWithChildrenShortcut);
  connect(shortcut, &QShortcut::activated, this, command);
}

void SqlWorkspace::BuildHistoryPane() {
  laySQLHistory = new SqlHistoryPane(FDm, *FHistory, splSQLHistory);
  splSQLHistory->addWidget(laySQLHistory);
  splSQLHistory->setStretchFactor(0, 3);
  splSQLHistory->setStretchFactor(1, 2);
  // The text of a run goes back into the editor as one edit (Ctrl+Z
  // brings the text before it back).
  laySQLHistory->UseText = [this](const QString& text) {
    mmoSQLText->ReplaceText(text);
    mmoSQLText->setFocus();
  };
}

void SqlWorkspace::BuildTabMenu() {
  pmAddDelTabItem = new MenuBar(tbcSQLText);
  pmAddDelTabItem->setObjectName(QStringLiteral("pmAddDelTabItem"));
  pmAddDelTabItem->SetMenuBarStyle(msPopUpBar);
  const struct {
    const char* name;
    const char* text;
    const char* shortCut;
    void (SqlWorkspace::*command)();
  } entries[] = {{"mBtnAddTabItem", "新建 SQLTEXT 窗口", "Ctrl+N", &SqlWorkspace::btnAddTabItemClick},
                 {"mBtnDelTabItem", "删除 SQLTEXT 窗口", "Ctrl+D", &SqlWorkspace::btnDelTabItemClick}};
  for (const auto& entry : entries) {
    auto* button = new MenuButton(pmAddDelTabItem);
    button->setObjectName(QLatin1String(entry.name));
    button->SetButtonText(QString::fromUtf8(entry.text));
    button->SetShortCut(QLatin1String(entry.shortCut));
    connect(button, &MenuButton::OnClick, this, entry.command);
  }
}

// The number after the seven letters of "SQLTEXT" goes into the object name: "SQLTEXT3" gives
// "tbtmSQLText3". The page gets an empty layout, which every page needs because the editor is
// moved in with layout()->addWidget. The tab in front changes only if there was none before;
// callers that want the new page in front select it themselves.
QWidget* SqlWorkspace::AddTabPage(const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tbtmSQLText") + name.mid(7));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 3, 0, 0);
  tbcSQLText->addTab(page, name);
  UpdateTabButtons();
  return page;
}

bool SqlWorkspace::eventFilter(QObject* watched, QEvent* event) {
  // The bar is kept from the start: the tab widget may already be half
  // destroyed when its bar's last events arrive.
  if (watched == FTabBar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
    PlaceTabButtons();
  // A right click on a tab makes it active and opens the tabs' pop-up menu.
  if (watched == FTabBar && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    const int tab = FTabBar->tabAt(press->position().toPoint());
    if (press->button() == Qt::RightButton && tab >= 0) {
      tbcSQLText->setCurrentIndex(tab);
      // The press is given in the bar's coordinates; adding the bar's position turns it into the
      // tab widget's, the parent of the menu.
      const QPointF at = press->position() + FTabBar->pos();
      pmAddDelTabItem->PopUp(at.x(), at.y());
      // The press ends here, so the bar doesn't handle it a second time.
      return true;
    }
  }
  return ContentView::eventFilter(watched, event);
}

// Adds up the tab widths to find the end of the last tab. With the bar at x 0 and three tabs of
// 80, the buttons start at 243; in a bar 30 high, buttons 26 high sit 2 below its top. Raising
// them keeps the bar from covering them.
void SqlWorkspace::PlaceTabButtons() {
  const QTabBar* bar = FTabBar;
  int width = 0;
  for (int tab = 0; tab < bar->count(); ++tab) width += bar->tabRect(tab).width();
  FTabButtons->adjustSize();
  FTabButtons->move(bar->x() + width + 3, bar->y() + (bar->height() - FTabButtons->height()) / 2);
  FTabButtons->raise();
}

void SqlWorkspace::UpdateTabButtons() {
  // AddTabPage calls this for the first page before the buttons are created.
  if (!btnAddTabItem) return;
  btnAddTabItem->setEnabled(tbcSQLText->count() < kMaxTabs);
  btnDelTabItem->setEnabled(tbcSQLText->currentIndex() > 0);
}

// Gives an empty key when no tab is current, because tabText returns an empty string for index -1.
QString SqlWorkspace::ActiveTabKey() const { return Key(tbcSQLText->tabText(tbcSQLText->currentIndex())); }

QTreeWidgetItem* SqlWorkspace::SelectedNode() const { return FTree ? FTree->currentItem() : nullptr; }

QString SqlWorkspace::EditorText() const { return mmoSQLText->Text(); }

QString SqlWorkspace::TextToRun() const {
  const QString selected = mmoSQLText->SelectedText();
  // A selection of nothing but blanks counts as no selection, so the whole text runs. Otherwise
  // the selection is returned untrimmed.
  return TextUtils::TrimControl(selected).isEmpty() ? mmoSQLText->Text() : selected;
}

QString SqlWorkspace::StatementAtCaret() const {
  const QString text = mmoSQLText->Text();
  const SqlScript::StatementSpan span = SqlScript::StatementForCaret(text, mmoSQLText->CaretOffset());
  // A negative Start means no statement was found. End lies one past the last character: a span
  // from 10 to 25 gives the 15 characters from 10 on.
  return span.Start < 0 ? QString() : text.mid(span.Start, span.End - span.Start);
}

void SqlWorkspace::HistoryChanged() { laySQLHistory->Refresh(); }

void SqlWorkspace::FocusEditor() { mmoSQLText->setFocus(); }

void SqlWorkspace::SetTip(const QString& text) {
  lblExecuteSQLTextTip->setText(text);
  // A tip longer than the bar's room is cut; the whole of it shows on hover.
  lblExecuteSQLTextTip->setToolTip(text);
}

// The selected node's level decides, not the name passed in, so callers can hand over the text of
// whatever node is selected. The result for levels 1 and 2 is the word "null" as text, not a
// missing value.
QString SqlWorkspace::TableForRow(const QString& tableName) const {
  const int level = TreeNodes::NodeLevel(SelectedNode());
  if (level == 1 || level == 2) return QStringLiteral("null");
  return level == 3 ? tableName : QString();
}

// Gathers what follows "SQLTEXT" in each tab's name and takes the lowest digit not among it. With
// SQLTEXT0 and SQLTEXT2 open, used is "02" and the result is SQLTEXT1, so numbers of deleted tabs
// are used again. Empty when all ten digits are taken.
QString SqlWorkspace::NextTabName() const {
  QString used;
  for (int tab = 0; tab < tbcSQLText->count(); ++tab)
    used += TextUtils::TrimControl(tbcSQLText->tabText(tab).remove(QStringLiteral("SQLTEXT")));
  for (int digit = 0; digit <= 9; ++digit)
    if (!used.contains(QString::number(digit))) return QStringLiteral("SQLTEXT%1").arg(digit);
  return QString();
}

void SqlWorkspace::btnAddTabItemClick() {
  FDm.SetError_Str(QStringLiteral("在 sbtnAddTabItemClick 例程中, "));
  QTreeWidgetItem* selected = SelectedNode();
  if (!FTree || FTree->topLevelItemCount() == 0 || !selected) {
    FDm.ShowMessage(QStringLiteral(" 请先打开一个数据库文件 "));
    return;
  }
  const QString name = NextTabName();
  QTreeWidgetItem* dbNode = TreeNodes::DatabaseNodeOf(selected);
  SqlConnection* connection = DatabaseNode::ConnectionOf(dbNode);
  const QString path = connection ? TextUtils::TrimControl(connection->Database()) : QString();
  // Ctrl+N gets here even while the button is disabled, so the limit is checked again. With ten
  // tabs open, name is empty and must not reach the store.
  if (tbcSQLText->count() > kMaxTabs - 1) {
    FDm.ShowMessage(QStringLiteral(" 现只支持最多10个查询子窗口 "));
    return;
  }
  try {
    // The row is written before the page is made, so a failing insert leaves no tab without a row.
    // Bringing the new page in front then fires tbcSQLTextChange, which stores the previous tab's
    // text and loads this row.
    FStore->InsertNewTab(name, path, dbNode->text(0), TableForRow(TextUtils::TrimControl(selected->text(0))));
    tbcSQLText->setCurrentWidget(AddTabPage(name));
    mmoSQLText->setFocus();
    PlaceTabButtons();
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 保存新建查询页面名称到参数库时发生错误! ") + QChar(13) +
                    ErrorText(error));
  }
}

void SqlWorkspace::btnDelTabItemClick() {
  // Ctrl+D gets here even while the button is disabled, so the first tab is refused here too.
  if (ActiveTabKey() == kFirstTab.toLower()) return;
  QWidget* page = tbcSQLText->currentWidget();
  // A tab's text is gone for good with the tab: the user is asked first.
  if (TextUtils::TrimControl(mmoSQLText->Text()).isEmpty()) {
    DeleteTab(page);
    return;
  }
  const QString name = TextUtils::TrimControl(tbcSQLText->tabText(tbcSQLText->currentIndex()));
  // The page is kept rather than its index, so the answer still applies to the tab that was asked
  // about if the order or the tab in front has changed by then.
  FDm.Prompts().Confirm(QStringLiteral(" 删除 %1 窗口及其中的 SQL 文本吗? ").arg(name), [this, page] { DeleteTab(page); });
}

void SqlWorkspace::DeleteTab(QWidget* page) {
  FDm.SetError_Str(QStringLiteral(" 在 TfraSQLText.sbtnDelTabItemClick 例程中, "));
  int index = tbcSQLText->indexOf(page);
  // Covers two cases: -1 when the page is no longer in the tab widget, and 0 for the first tab,
  // which stays.
  if (index <= 0) return;
  try {
    // Comes first, so that a failure in the store leaves the tab and its page as they were.
    FStore->Delete(Key(tbcSQLText->tabText(index)));
    // Moves the editor out of the page before the page is deleted; as a child of that page it
    // would be destroyed with it. The first page can take it because it is never removed.
    tbcSQLText->widget(0)->layout()->addWidget(laySQLText);
    // Removing the current tab makes Qt pick another and emit currentChanged. Blocking it keeps
    // tbcSQLTextChange from running halfway through the removal.
    tbcSQLText->blockSignals(true);
    tbcSQLText->removeTab(index);
    tbcSQLText->blockSignals(false);
    // removeTab only takes the page out of the tab widget; it doesn't delete it.
    delete page;
    if (index > 0) --index;
    // The tab to the left comes in front: after deleting index 3 it is index 2. If Qt has already
    // chosen that one, no signal is emitted, so tbcSQLTextChange is called directly below to load
    // its text.
    tbcSQLText->setCurrentIndex(index);
    tbcSQLTextChange();
    PlaceTabButtons();
    mmoSQLText->setFocus();
    ApplyBorder();
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 删除当前页面时发生错误! ") + QChar(13) + ErrorText(error));
  }
}

SqlWorkspace::DatabaseNames SqlWorkspace::SelectedDatabase() const {
  QTreeWidgetItem* dbNode = TreeNodes::DatabaseNodeOf(SelectedNode());
  // The cast is valid only for items of DatabaseNode's type, so the type is checked first. For
  // another kind of node the path stays empty while the name is still its text.
  auto* database = dbNode && dbNode->type() == DatabaseNode::kType ? static_cast<DatabaseNode*>(dbNode) : nullptr;
  return {database ? TextUtils::TrimControl(database->TagString()) : QString(),
          dbNode ? TextUtils::TrimControl(dbNode->text(0)) : QString()};
}

bool SqlWorkspace::SaveQueryText(const QString& tableName) {
  FDm.SetError_Str(QStringLiteral("在 __QV_SQLText_保存查询文本进数据库 例程中, "));
  const DatabaseNames database = SelectedDatabase();
  try {
    // Writes the selected database and table along with the text, whereas StoreEditorText writes
    // the text alone.
    FStore->Update(ActiveTabKey(), database.path, database.name, TableForRow(tableName),
                   TextUtils::TrimControl(mmoSQLText->Text()));
    return true;
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 保存查询文本到参数库 QueryText 数据表时发生错误! ") + QChar(13) +
                    ErrorText(error));
    return false;
  }
}

void SqlWorkspace::tbcSQLTextChange() {
  // The run belongs to the tab being left: it is stopped without waiting
  // for it, and the editor takes the tab's text once the run has ended.
  if (FRunner->Running()) {
    FRunner->RequestStop();
    // The flag allows one waiting connection per run. Going from tab 1 to 2 and then to 3 during a
    // run causes a single change at its end, straight to tab 3. Until then the editor and
    // FEditorKey stay with tab 1.
    if (!FChangeAfterStop) {
      FChangeAfterStop = true;
      connect(
          &FDm.RecordsJob(), &SqlJob::Finished, this,
          [this] {
            // Cleared before the call, so that if another run has started by then, the change can
            // wait again.
            FChangeAfterStop = false;
            tbcSQLTextChange();
          },
          Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    return;
  }
  // What was typed in the tab being left is kept.
  StoreEditorText();
  SetTip(QString());
  // Adding the editor's widget to this layout takes it out of the page it was on.
  if (QWidget* page = tbcSQLText->currentWidget()) page->layout()->addWidget(laySQLText);
  UpdateTabButtons();
  LoadActiveTabText();
}

void SqlWorkspace::LoadActiveTabText() {
  FDm.SetError_Str(QStringLiteral("在 __QV_SQLText_切换页面后读取激活页面的_SQL_文本 例程中, "));
  mmoSQLText->clear();
  const QString key = ActiveTabKey();
  // From here on the editor counts as this tab's. The old text must have been stored before this
  // method runs, since the editor has just been cleared.
  FEditorKey = key;
  FResults->Clear();
  try {
    QueryTabRow row;
    if (!FStore->Find(key, row)) {
      // A tab without a row gets one, and the editor stays empty.
      InsertTabRow(key);
      return;
    }
    mmoSQLText->SetText(row.SQLText);
    const QString path = TextUtils::TrimControl(row.DBPathName).toLower();
    const QString table = TextUtils::TrimControl(row.TableName).toLower();
    for (int i = 0; FTree && i < FTree->topLevelItemCount(); ++i) {
      auto* node = FTree->topLevelItem(i);
      if (node->type() != DatabaseNode::kType ||
          TextUtils::TrimControl(static_cast<DatabaseNode*>(node)->TagString()).toLower() != path)
        continue;
      // Reselects the stored table in the tree, or the database node when no such node is found,
      // as can happen with the stored word "null" or a dropped table.
      QTreeWidgetItem* tableNode = TreeNodes::FindNodeByName(node, table, 0);
      FTree->setCurrentItem(tableNode ? tableNode : node);
    }
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() +
                    QStringLiteral(" 判断 SQLTEXT0 页面 TEXT 是否在 <参数库> 的 <QueryText> 数据表中存在时发生错误 ") +
                    QChar(13) + ErrorText(error));
  }
}

void SqlWorkspace::InsertTabRow(const QString& key) {
  QTreeWidgetItem* selected = SelectedNode();
  const DatabaseNames database = SelectedDatabase();
  FDm.SetError_Str(QStringLiteral("在 __QV_SQLText_切换页面后读取激活页面的_SQL_文本 例程中的 ") + QChar(13) +
                   QStringLiteral("子例程 __QV_PROC_插入首页到数据表 例程中, "));
  try {
    FStore->InsertTabRow(key.toUpper(), database.path, database.name,
                         TableForRow(selected ? TextUtils::TrimControl(selected->text(0)) : QString()));
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral("增加 SQLTEXT0 页面记录到<参数库> 的 <QueryText> 数据表时发生错误! ") +
                    QChar(13) + ErrorText(error));
    // Passed on after the message so that the caller stops its own work. Both callers catch it and
    // show a message of their own.
    throw;
  }
}

// The first tab's page already exists, so its row only fills the editor; other rows get a page
// each. Their texts aren't loaded here but by LoadActiveTabText when the tab comes in front.
void SqlWorkspace::LoadQueryTabs() {
  mmoSQLText->clear();
  try {
    bool firstTabStored = false;
    for (const QueryTabRow& row : FStore->LoadAll()) {
      if (Key(row.TabItemText) == kFirstTab.toLower()) {
        mmoSQLText->SetText(TextUtils::TrimControl(row.SQLText));
        FEditorKey = kFirstTab.toLower();
        firstTabStored = true;
      } else {
        AddTabPage(row.TabItemText.toUpper());
      }
    }
    // The first tab's row exists from the first start on, so the first
    // text a user runs is kept.
    if (!firstTabStored) InsertTabRow(kFirstTab.toLower());
    FEditorKey = kFirstTab.toLower();
    // Keeps a change of index from running tbcSQLTextChange, which would store and reload the text
    // just loaded.
    tbcSQLText->blockSignals(true);
    tbcSQLText->setCurrentIndex(0);
    tbcSQLText->blockSignals(false);
    UpdateTabButtons();
    PlaceTabButtons();
  } catch (const std::exception& error) {
    FDm.ShowMessage(QStringLiteral(" 打开 QueryText 表时发生了错误!  ") + ErrorText(error));
  }
}

void SqlWorkspace::SetSQLText_FontSize(float size) {
  FSQLText_FontSize = size;
  trabFontSize->Extension().SetValue(size);
}

void SqlWorkspace::trabFontSizeTracking() {
  const float size = trabFontSize->Extension().Value();
  mmoSQLText->SetFontSize(size);
  // Until the data components exist, the editor follows the bar but nothing is stored.
  if (!FDm.DataComponentsCreated()) return;
  FDm.SetError_Str(QStringLiteral("在 fraSQLText.trabFontSizeTracking 例程中, "));
  try {
    FDm.Settings().UpdateOption(QStringLiteral("SQLTEXT_FONTSIZE"), QString::number(size));
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 保存查询文本框的字体大小时发生错误! ") + QChar(13) + ErrorText(error));
  }
  FDm.SettingsQuery().Close();
}

void SqlWorkspace::sbtnRunSQLClick() { FRunner->sbtnRunSQLClick(); }

void SqlWorkspace::sbtnRunStatementClick() { FRunner->RunStatementAtCaret(); }

void SqlWorkspace::sbtnExplainSQLClick() { FRunner->ExplainStatementAtCaret(); }

void SqlWorkspace::sbtnSQLHistoryClick() {
  laySQLHistory->Toggle();
  // The pane opens on a third of the page the first time.
  if (laySQLHistory->isVisible() && !FHistorySized) {
    const int width = splSQLHistory->width();
    // Integer division leaves the remainder to the editor's side: a width of 1000 gives 667 and
    // 333. FHistorySized then keeps widths the user has dragged when the pane is opened again.
    splSQLHistory->setSizes({width - width / 3, width / 3});
    FHistorySized = true;
  }
}

bool SqlWorkspace::Running() const { return FRunner->Running(); }

QString SqlWorkspace::ResultStatement() const { return FResults->CurrentStatement(); }

SqlConnection* SqlWorkspace::ResultConnection() const { return FResults->CurrentConnection(); }

void SqlWorkspace::StoreEditorText() {
  // FEditorKey is empty until a tab's text has been loaded; storing before that would have no row
  // to go to. The key is used instead of ActiveTabKey because during a tab change the new tab is
  // already current while the editor still holds the old one's text.
  if (FEditorKey.isEmpty() || !FDm.DataComponentsCreated()) return;
  FDm.SetError_Str(QStringLiteral("在 __QV_SQLText_保存查询文本进数据库 例程中, "));
  try {
    FStore->UpdateText(FEditorKey, TextUtils::TrimControl(mmoSQLText->Text()));
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 保存查询文本到参数库 QueryText 数据表时发生错误! ") + QChar(13) +
                    ErrorText(error));
  }
  // Reached after success and failure alike, as the catch doesn't return.
  FDm.SettingsQuery().Close();
}

void SqlWorkspace::strgSQLTextRecordsHeaderClick() { HeaderClick(FResults->CurrentGrid()); }

void SqlWorkspace::HeaderClick(StringGrid& grid) {
  QStringList fields;
  QStringList visible;
  for (int column = 0; column < grid.ColumnCount(); ++column) {
    fields.append(grid.Header(column));
    if (grid.IsColumnVisible(column)) visible.append(grid.Header(column));
  }
  // With one visible column or none, no dialog opens.
  if (visible.size() <= 1) return;
  // The callback holds the grid by reference, so the grid must still exist when the choice is
  // made.
  ShowVisibleColumnsDialog(&grid, FDm, QStringLiteral("字段可视性"), fields, visible,
                           [&grid](const QStringList& chosen) { GridUtils::ShowChosenColumns(grid, chosen); });
}

// Used for new grids and again by ApplyBorder for existing ones, so it has to give the same result
// when repeated on a grid. The frame has no margin at the top and 1 on the other sides.
void SqlWorkspace::StyleResultGrid(StringGrid& grid) {
  StylePatches::PatchGridStyle(grid, true);
  BorderFrame* frame = StylePatches::AddBorderRectangle(grid, false);
  frame->SetStroke(BorderColor());
  frame->SetStrokeOpacity(BorderOpacity());
  frame->SetFrameMargins(QMargins(1, 0, 1, 1));
  GridUtils::StyleGridHeader(grid, Qt::AlignCenter, BorderColor().rgba(), 29, 0.4f);
}

// Reads the current border colour and opacity and applies them to the editor, every result grid
// and the splitter; a control added with its own border has to be included here to follow a
// change.
void SqlWorkspace::ApplyBorder() {
  BorderFrame* frame = StylePatches::AddBorderRectangle(*mmoSQLText, false);
  frame->SetStroke(BorderColor());
  frame->SetStrokeOpacity(BorderOpacity());
  for (StringGrid* grid : FResults->Grids()) StyleResultGrid(*grid);
  StylePatches::AddSplitterTint(*splSQLText, BorderColor(), StylePatches::kSplitterTintOpacity);
}

StringGrid& SqlWorkspace::ResultGrid() const { return FResults->CurrentGrid(); }
