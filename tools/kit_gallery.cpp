// The kit gallery: every control of the program's kit in one frameless
// window, for looking at them together in a style and trying them with the
// mouse. Usage: kit_gallery [path/to.style]
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <cstdio>

#include "kit/chrome/TitleBar.h"
#include "kit/chrome/TitleStatusBar.h"
#include "kit/controls/FieldOrder.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/IconButton.h"
#include "kit/controls/PresentedTextControl.h"
#include "kit/controls/QueryCount.h"
#include "kit/controls/TrackBar.h"
#include "kit/controls/TreeView.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/Menus.h"
#include "kit/style/StyleBook.h"

namespace {
constexpr QRgb kFormColor = 0xFF0C70C0;
constexpr QRgb kWhite = 0xFFFFFFFF;

using Menus::AddEntry;
using Menus::AddMenu;

// A separator is an ordinary entry with an empty text and another style, so it takes its place in
// the menu by the order of the calls.
void AddSeparator(MenuBar* bar, const char* name) {
  AddEntry(bar, name, QString())->SetMenuButtonStyle(mbSeparatorBar);
}

// The gallery window: title bar, main menu, the controls, and a status
// line that tells which command or control the mouse reached last.
class KitGallery : public QWidget {
 public:
  // The label is created before the controls, because their handlers write to it through Report.
  // It has no parent until the status bar's layout takes it in.
  KitGallery() : FBar(new TitleBar(this)), FLastAction(new QLabel(QStringLiteral("就绪"))) {
    resize(1100, 720);
    FBar->SetTitleBarEnabled(true);
    FBar->SetCaption(QStringLiteral("Tabulon 控件一览"));
    FBar->SetFormColor(kFormColor);
    FBar->SetFontColor(kWhite);
    FBar->SetSizeGripVisible(true);

    auto* statusLayout = new QHBoxLayout(FBar->StatusBar());
    statusLayout->setContentsMargins(8, 0, 0, 0);
    FLastAction->setObjectName(QStringLiteral("lblLastAction"));
    statusLayout->addWidget(FLastAction);

    auto* layout = new QVBoxLayout(this);
    // Keeps the controls off the strips at the left and right, each SizedWidth() wide. The current
    // margins are read first so that top and bottom keep the values they already have.
    const int side = FBar->SizedWidth();
    QMargins margins = contentsMargins();
    margins.setLeft(side);
    margins.setRight(side);
    setContentsMargins(margins);
    // The layout's own margins are cleared, otherwise they would add to the window margins set
    // above.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(BuildMainMenu());
    layout->addWidget(BuildIconButtons());
    layout->addWidget(BuildTrackBars());
    layout->addWidget(BuildRecordBar());
    // The stretch of 1 gives this row the spare height; the rows above have no stretch.
    layout->addWidget(BuildTreeAndGrid(), 1);
    // May come after the grid is built although the grid's handler uses FPopUp: the handler reads
    // the member when it runs, not when it is connected.
    BuildPopUp();
  }

 private:
  void Report(const QString& text) { FLastAction->setText(text); }
  void Command(MenuButton* entry) {
    // The text is read at the click, so an entry renamed later reports its new text. Passing the
    // window as context ends the connection when the window is destroyed.
    connect(entry, &MenuButton::OnClick, this, [this, entry] { Report(QStringLiteral("命令：") + entry->ButtonText()); });
  }

  // Returns the bar alone for the layout. The drop-down menus are created on the window and tied
  // to their entries by AddMenu, so an entry must exist before its menu.
  QWidget* BuildMainMenu() {
    auto* main = new MenuBar(this);
    main->setObjectName(QStringLiteral("mbMain"));
    main->SetMenuBarStyle(msMainMenuBar);
    MenuButton* file = AddEntry(main, "mBtnFile", QStringLiteral("文件"));
    MenuButton* view = AddEntry(main, "mBtnView", QStringLiteral("视图"));
    MenuButton* help = AddEntry(main, "mBtnHelp", QStringLiteral("帮助"));

    MenuBar* fileMenu = AddMenu(this, "mbFile", file);
    MenuButton* open = AddEntry(fileMenu, "mBtnOpen", QStringLiteral("打开数据库"));
    open->SetShortCut(QStringLiteral("Ctrl+O"));
    Command(open);
    MenuButton* recent = AddEntry(fileMenu, "mBtnRecent", QStringLiteral("最近打开"));
    // This entry opens a further menu, so it shows an arrow and is not passed to Command: clicking
    // it reports nothing.
    recent->SetMoreArrow(true);
    AddSeparator(fileMenu, "mBtnFileSep");
    MenuButton* exit = AddEntry(fileMenu, "mBtnExit", QStringLiteral("退出"));
    exit->SetMark(mChar);
    exit->SetChar(u'r');
    Command(exit);
    MenuBar* recentMenu = AddMenu(this, "mbRecent", recent);
    // The names are compared as QLatin1String because == on two const char* would compare
    // addresses, not text. The first name gets "销售.db", the other "库存.db".
    for (const char* name : {"mBtnRecent1", "mBtnRecent2"})
      Command(AddEntry(recentMenu, name, QLatin1String(name) == QLatin1String("mBtnRecent1")
                                             ? QStringLiteral("销售.db") : QStringLiteral("库存.db")));

    MenuBar* viewMenu = AddMenu(this, "mbView", view);
    MenuButton* lines = AddEntry(viewMenu, "mBtnGridLines", QStringLiteral("网格线"));
    lines->SetMark(mTick);
    lines->SetIsCheck(true);
    Command(lines);
    AddSeparator(viewMenu, "mBtnViewSep");
    // The two arrays run in parallel, and the loop's 3 is their length; a new size needs a change
    // in all three places.
    const char* sizes[] = {"mBtnSmall", "mBtnMiddle", "mBtnLarge"};
    const QString sizeTexts[] = {QStringLiteral("小字体"), QStringLiteral("中字体"), QStringLiteral("大字体")};
    for (int index = 0; index < 3; ++index) {
      MenuButton* entry = AddEntry(viewMenu, sizes[index], sizeTexts[index]);
      // The three entries share group 1, and index 1, "中字体", starts checked.
      entry->SetGroupIndex(1);
      entry->SetIsCheck(index == 1);
      Command(entry);
    }

    MenuBar* helpMenu = AddMenu(this, "mbHelp", help);
    Command(AddEntry(helpMenu, "mBtnAbout", QStringLiteral("关于")));
    return main;
  }

  // The bar is not put into the window's layout; the grid's context menu handler places it through
  // PopUp.
  void BuildPopUp() {
    FPopUp = new MenuBar(this);
    FPopUp->setObjectName(QStringLiteral("mbPopUp"));
    FPopUp->SetMenuBarStyle(msPopUpBar);
    // Braced std::pair deduces const char* for the name whatever its length, so the three pairs
    // have one type and can form the list.
    for (const auto& [name, text] : {std::pair{"mBtnCopy", QStringLiteral("复制")},
                                     std::pair{"mBtnPaste", QStringLiteral("粘贴")},
                                     std::pair{"mBtnDelete", QStringLiteral("删除")}})
      Command(AddEntry(FPopUp, name, text));
  }

  QWidget* BuildIconButtons() {
    // Created without a parent: the window's layout adopts the row when the constructor adds it,
    // and the buttons pass to the row in the same way.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    const GlyphCategory glyphs[] = {ccFirst, ccPrevious, ccNext, ccLast, ccPlus, ccReduce, ccLoop,
                                    ccTools, ccEye, ccQuery, ccLocking, ccInformation};
    for (GlyphCategory glyph : glyphs) {
      auto* button = new IconButton;
      button->SetCharCategory(glyph);
      button->setFixedSize(36, 36);
      // The glyph is captured by value since the loop variable is gone when the button is clicked.
      // The status line shows the enumerator's number, not its name.
      connect(button, &QAbstractButton::clicked, this,
              [this, glyph] { Report(QStringLiteral("图标按钮 %1").arg(int(glyph))); });
      layout->addWidget(button);
    }
    // Takes the leftover width, so the fixed-size buttons stay together at the left.
    layout->addStretch();
    return row;
  }

  QWidget* BuildTrackBars() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 24, 8, 0);
    const std::pair<QString, float> tracks[] = {{QStringLiteral("透明度"), 80}, {QStringLiteral("缩放"), 100}};
    for (const auto& [prompt, value] : tracks) {
      auto* track = new TrackBar;
      // Set before the value, so the starting values 80 and 100 are applied with the upper limit
      // already at 200.
      track->Extension().SetMax(200);
      track->Extension().SetValue(value);
      track->Extension().SetPromptText(prompt);
      // Room for the caption and the value beside it.
      track->Extension().SetPromptWidth(110);
      track->setFixedHeight(32);
      // Connected after the set-up above, so the starting value is not reported and the status
      // line keeps "就绪". The prompt is copied into the handler because the local array ends with
      // this function; the value is read live, giving for example "透明度：80".
      connect(track, &TrackBar::OnChange, this,
              [this, track, prompt] { Report(prompt + QStringLiteral("：%1").arg(track->Extension().Value())); });
      layout->addWidget(track);
    }
    return row;
  }

  QWidget* BuildRecordBar() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    auto* count = new QueryCount;
    count->SetPrompt(QStringLiteral("记录数"));
    count->SetValueList({QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("全部")});
    // Comes after the list it refers to; index 0 is "100".
    count->SetValueIndex(0);
    auto* fields = new FieldList;
    fields->SetPrompt(QStringLiteral("字段"));
    fields->SetValueList({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("单价"), QStringLiteral("数量")});
    auto* filter = new FilterValue;
    filter->SetPrompt(QStringLiteral("过滤值"));
    auto* order = new FieldOrder;
    order->SetPrompt(QStringLiteral("升序"));
    // The element type is spelled out because the four pointers have different types and none
    // could be deduced from them.
    for (QWidget* control : std::initializer_list<QWidget*>{count, fields, filter, order}) {
      control->setFixedHeight(30);
      // Equal stretch shares the row's width evenly among the four controls.
      layout->addWidget(control, 1);
    }
    return row;
  }

  QWidget* BuildTreeAndGrid() {
    auto* split = new QSplitter;
    auto* tree = new TreeView;
    tree->setHeaderHidden(true);
    auto* database = new QTreeWidgetItem(tree, {QStringLiteral("销售.db")});
    auto* tables = new QTreeWidgetItem(database, {QStringLiteral("表")});
    for (const QString& name : {QStringLiteral("客户"), QStringLiteral("订单"), QStringLiteral("产品")})
      new QTreeWidgetItem(tables, {name});
    new QTreeWidgetItem(database, {QStringLiteral("视图")});
    new QTreeWidgetItem(tree, {QStringLiteral("库存.db")});
    // Comes after the nodes are added, because expandAll acts on the nodes that exist at the call.
    tree->expandAll();
    split->addWidget(tree);

    auto* grid = new StringGrid;
    // Columns, row count and cells are filled inside this pair of calls; EndUpdate must follow on
    // the same grid.
    grid->BeginUpdate();
    const QStringList headers{QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("单价"), QStringLiteral("数量")};
    for (const QString& header : headers) grid->AddColumn(header, 110);
    // A row needs as many fields as there are headers, because the loop below reads
    // rows[row].at(column) and at() requires a valid index.
    const QStringList rows[] = {{"1", "苹果", "5.50", "120"},
                                {"2", "香蕉", "3.20", "80"},
                                {"3", "橙子", "4.00", "200"},
                                {"4", "葡萄", "12.80", "35"},
                                {"5", "西瓜", "2.10", "16"}};
    grid->SetRowCount(int(std::size(rows)));
    // SetCells takes the column first: column 1, row 0 is "苹果".
    for (int row = 0; row < int(std::size(rows)); ++row)
      for (int column = 0; column < headers.size(); ++column) grid->SetCells(column, row, rows[row].at(column));
    grid->EndUpdate();
    GridUtils::StyleGridHeader(*grid, Qt::AlignCenter, kWhite, 30, 0.6f);
    split->addWidget(grid);
    // The grid, at index 1, takes the extra width when the window grows, while the tree keeps its
    // own.
    split->setStretchFactor(1, 1);
    split->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position relative to its viewport, so it is mapped to the window
    // before PopUp gets it. Without the mapping the menu would be off by the grid's place in the
    // window.
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
      const QPoint onForm = grid->viewport()->mapTo(this, at);
      FPopUp->PopUp(onForm.x(), onForm.y());
    });
    return split;
  }

  TitleBar* FBar;
  QLabel* FLastAction;
  MenuBar* FPopUp = nullptr;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Declared after the application and so destroyed before it, as Qt requires of widgets.
  KitGallery gallery;
  if (argc > 1) {
    // On the heap with the gallery as parent, so the book outlives this block and goes away with
    // the window.
    auto* book = new StyleBook(&gallery);
    QString error;
    // On failure the message goes to the error stream and the program ends with 1 before a window
    // is shown. The argument arrives in the local encoding, hence fromLocal8Bit.
    if (!book->LoadFromFile(QString::fromLocal8Bit(argv[1]), &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    // Applied before show(), so the window first appears in its style. Without an argument this
    // step is skipped.
    book->ApplyToApplication();
  }
  gallery.show();
  return application.exec();
}
