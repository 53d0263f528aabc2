/*
 * Builds a three-page designer for a database table and turns what the user enters into CREATE
 * statements or into a change request for an existing table. Field rows live in the field grid
 * itself and Fields() reads them back on demand, while indexes live in FIndexes and their grid is
 * redrawn from that list. A completed edit from the bar ends in RowsChanged, which refreshes the
 * kept clauses, the statement text and the buttons. OpenDesigner and OpenForModify set the shared
 * state (FModifying, FBefore, FDatabaseNode) that the name check, the statement and "应用设计" depend
 * on, so one of them has to run before a design is used.
 */
#include "views/TableDesignView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/IUiPrompts.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlTransaction.h"
#include "data/sqltext/SqlScript.h"
#include "dialogs/FieldEditorDialog.h"
#include "dialogs/IndexEditorDialog.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "kit/grid/StripedRows.h"
#include "kit/style/StylePatches.h"
#include "views/DatabaseNode.h"
#include "views/TreeNodes.h"

namespace {
// The bar's height is the button height plus the 6 pixel margin above and below: 32 + 6 + 6 = 44.
// Change one and the others have to follow.
constexpr int kBarHeight = 44;
constexpr int kButtonWidth = 160;
constexpr int kButtonMinWidth = 72;
constexpr int kButtonHeight = 32;
constexpr int kNextWidth = 200;
constexpr int kGroupGap = 32;
constexpr int kStatementHeight = 91;

// Cells of the designer's grids: texts centred, a check cell's box in the
// middle of the cell. The cells are read-only: a click never ticks a box,
// rows change only through the bar's buttons.
class DesignCellDelegate : public StripedRowDelegate {
 public:
  using StripedRowDelegate::StripedRowDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    StripedRowDelegate::paint(painter, option, index);
    const QVariant state = index.data(Qt::CheckStateRole);
    // Text columns have no check state, so they end here with what the base class painted.
    if (!state.isValid()) return;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem box(option);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget));
    // Centres the indicator in the cell: a 16 x 16 box in an 80 x 30 cell at the origin lands at x
    // = 32, y = 7.
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
    // Without this the style could draw the focus look around the small box as well as the cell.
    box.state &= ~QStyle::State_HasFocus;
    box.state |= state.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
  }

  // The inherited handler is what toggles a checkable item on a click or the space key. Returning
  // false without calling it leaves the value alone and lets the view go on with its normal
  // selection.
  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
    return false;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    StripedRowDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
    // Taking the flag away keeps the style from drawing its own box at the side of the text;
    // paint() then draws the only one, in the middle. The two overrides belong together: without
    // this line a check cell would show two boxes.
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
  }
};

// The page gets its layout here because the Build methods add their content through
// page->layout().
QWidget* NewPage(QTabWidget* tabs, const char* name, const QString& text) {
  auto* page = new QWidget(tabs);
  page->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  tabs->addTab(page, text);
  return page;
}

// 160 wide when the bar has room; narrower, down to a width that still
// shows the text, when the window leaves less.
QPushButton* BarButton(QWidget* bar, const char* name, const QString& text) {
  auto* button = new QPushButton(text, bar);
  button->setObjectName(QLatin1String(name));
  button->setFixedHeight(kButtonHeight);
  button->setMinimumWidth(kButtonMinWidth);
  button->setMaximumWidth(kButtonWidth);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The cast is unchecked, so the bar must already have a QHBoxLayout when the first button is
  // made. The equal stretch of 1 shares the width evenly among the buttons between their limits of
  // 72 and 160.
  static_cast<QHBoxLayout*>(bar->layout())->addWidget(button, 1);
  return button;
}

// For display only: the columns "a" and "b" become "a, b". The text is not split again, as
// EditIndex takes the columns from FIndexes.
QString IndexColumnsText(const IndexDefinition& index) { return index.Columns.join(QStringLiteral(", ")); }
}  // namespace

TableDesignView::TableDesignView(QObject* owner, DataModule& dm)
    : ContentView(owner, QStringLiteral("layDesignTableRoot")), FDm(dm) {
  setObjectName(QStringLiteral("TfrmDesignTable"));
  tbcDesignTable = new QTabWidget(Root());
  tbcDesignTable->setObjectName(QStringLiteral("tbcDesignTable"));
  Root()->layout()->addWidget(tbcDesignTable);
  // The pages and the bar come before the currentChanged connection: adding the first tab already
  // changes the current page, and the handler uses the name box, the grids and the buttons, which
  // would still be null.
  BuildNamePage();
  BuildFieldPage();
  BuildIndexPage();
  BuildButtonsBar();
  StylePatches::AddTabHighlight(*tbcDesignTable);
  connect(tbcDesignTable, &QTabWidget::currentChanged, this, &TableDesignView::tbcDesignTableChange);
  // No name has been entered yet, so only the name page can be reached. edtTableNameTyping enables
  // these two once a name is accepted.
  tbcDesignTable->setTabEnabled(tbcDesignTable->indexOf(tbtmTableField), false);
  tbcDesignTable->setTabEnabled(tbcDesignTable->indexOf(tbtmTableIndexField), false);
  tbcDesignTable->setCurrentWidget(tbtmTableName);
  // Touches the frames, both grids, the splitter and the statement box, so it can only run after
  // all the Build methods.
  ApplyBorder();
  UpdateDesignButtons();
}

void TableDesignView::BuildNamePage() {
  tbtmTableName = NewPage(tbcDesignTable, "tbtmTableName", QStringLiteral("数据表名称"));
  rectTableNameBorder = new BorderFrame(*tbtmTableName);
  rectTableNameBorder->setObjectName(QStringLiteral("rectTableNameBorder"));
  auto* column = new QWidget(tbtmTableName);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  lblTableName = new QLabel(QStringLiteral("数据表名称:"), column);
  lblTableName->setObjectName(QStringLiteral("lblTableName"));
  edtTableName = new QLineEdit(column);
  edtTableName->setObjectName(QStringLiteral("edtTableName"));
  edtTableName->setClearButtonEnabled(true);
  edtTableName->setFixedHeight(kButtonHeight);
  StylePatches::AddBorderRectangle(*edtTableName, true);
  sbtnNextTab = new QPushButton(QStringLiteral("下一步"), column);
  sbtnNextTab->setObjectName(QStringLiteral("sbtnNextTab"));
  sbtnNextTab->setFixedSize(kNextWidth, kButtonHeight);
  // Stays disabled until edtTableNameTyping accepts a name. QPushButton::click() does nothing on a
  // disabled button, which is also how Enter is stopped for a refused name.
  sbtnNextTab->setEnabled(false);
  layout->addWidget(lblTableName);
  layout->addWidget(edtTableName);
  layout->addWidget(sbtnNextTab);
  layout->addStretch(1);
  tbtmTableName->layout()->addWidget(column);
  // textChanged also fires when the program sets the text, so the Open methods block the signal
  // and call the handler themselves.
  connect(edtTableName, &QLineEdit::textChanged, this, &TableDesignView::edtTableNameTyping);
  // Enter in the name box goes on as "下一步" does, when it may.
  connect(edtTableName, &QLineEdit::returnPressed, sbtnNextTab, &QPushButton::click);
  connect(sbtnNextTab, &QPushButton::clicked, this, [this] { tbcDesignTable->setCurrentWidget(tbtmTableField); });
}

StringGrid* TableDesignView::NewGrid(QWidget* page, const char* name) {
  auto* grid = new StringGrid(page);
  grid->setObjectName(QLatin1String(name));
  // A view does not take ownership of its delegate, so the grid is made its parent. ApplyBorder
  // casts the delegate back to StripedRowDelegate and relies on this type.
  grid->setItemDelegate(new DesignCellDelegate(grid));
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StylePatches::PatchGridStyle(*grid, true);
  // The connection belongs to the selection model the grid has at this moment; giving the grid
  // another model later would replace it and the buttons would no longer follow the row. The slot
  // uses all the bar's buttons, so the current cell must not change before BuildButtonsBar has
  // run.
  connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TableDesignView::UpdateDesignButtons);
  return grid;
}

void TableDesignView::BuildFieldPage() {
  tbtmTableField = NewPage(tbcDesignTable, "tbtmTableField", QStringLiteral("字段名称"));
  splFieldNamesSQL = new QSplitter(Qt::Vertical, tbtmTableField);
  splFieldNamesSQL->setObjectName(QStringLiteral("splFieldNamesSQL"));
  splFieldNamesSQL->setChildrenCollapsible(false);
  tbtmTableField->layout()->addWidget(splFieldNamesSQL);
  strgFieldNames = NewGrid(splFieldNamesSQL, "strgFieldNames");
  const struct {
    const char* header;
    float width;
    GridColumnKind kind;
  } columns[] = {{"字段名称", 170, GridColumnKind::Text}, {"字段类型", 143, GridColumnKind::Text},
                 {"字段大小", 64, GridColumnKind::Text},  {"主键", 80, GridColumnKind::Check},
                 {"自动递增", 91, GridColumnKind::Check}, {"非空", 80, GridColumnKind::Check},
                 {"唯一值", 80, GridColumnKind::Check},
                 // The mark gives the column COLLATE NOCASE: ticked, the
                 // column ignores letter case, and the header says so.
                 {"不区分大小写", 100, GridColumnKind::Check}, {"默认值", 285, GridColumnKind::Text}};
  // The order is a contract: these nine columns are positions 0 to 8 of FieldColumn and also the
  // order of the cell texts that FieldDefinition writes and reads. A column moved here has to move
  // in both.
  for (const auto& column : columns)
    strgFieldNames->AddColumn(QString::fromUtf8(column.header), column.width, true, column.kind);
  // These two are added in either mode and land at positions 9 (fcOrigin) and 10 (fcKept). They
  // carry per-row data that is not for the user to edit.
  strgFieldNames->AddColumn(QStringLiteral("原字段"), 0, false);
  strgFieldNames->AddColumn(QStringLiteral("保留的定义"), 0, false);
  mmoCreateSQLText = new QPlainTextEdit(splFieldNamesSQL);
  mmoCreateSQLText->setObjectName(QStringLiteral("mmoCreateSQLText"));
  mmoCreateSQLText->setReadOnly(true);
  mmoCreateSQLText->setLineWrapMode(QPlainTextEdit::NoWrap);
  StylePatches::AddBorderRectangle(*mmoCreateSQLText, true);
  for (QWidget* part : {static_cast<QWidget*>(strgFieldNames), static_cast<QWidget*>(mmoCreateSQLText)})
    part->setMinimumHeight(50);
  // The grid is child 0 because it was created first, and it takes the extra height when the
  // window grows. The sizes below are weights as well as pixels: the splitter scales 400 and 91 to
  // the height it really has, but not below the minimum of 50 for either part.
  splFieldNamesSQL->setStretchFactor(0, 1);
  splFieldNamesSQL->setSizes({400, kStatementHeight});
  lblKeptClauses = new QLabel(tbtmTableField);
  lblKeptClauses->setObjectName(QStringLiteral("lblKeptClauses"));
  lblKeptClauses->setWordWrap(true);
  lblKeptClauses->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblKeptClauses->hide();
  tbtmTableField->layout()->addWidget(lblKeptClauses);
}

void TableDesignView::BuildIndexPage() {
  tbtmTableIndexField = NewPage(tbcDesignTable, "tbtmTableIndexField", QStringLiteral("索引字段"));
  strgIndexField = NewGrid(tbtmTableIndexField, "strgIndexField");
  // ShowIndexRows fills these columns by the plain numbers 0, 1 and 2, so their order must stay in
  // step with it.
  strgIndexField->AddColumn(QStringLiteral("索引名称"), 247);
  strgIndexField->AddColumn(QStringLiteral("唯一索引"), 100, true, GridColumnKind::Check);
  strgIndexField->AddColumn(QStringLiteral("索引字段名称"), 170);
  strgIndexField->horizontalHeader()->setStretchLastSection(true);
  tbtmTableIndexField->layout()->addWidget(strgIndexField);
}

void TableDesignView::BuildButtonsBar() {
  layButtonsBar = new QWidget(Root());
  layButtonsBar->setObjectName(QStringLiteral("layButtonsBar"));
  layButtonsBar->setFixedHeight(kBarHeight);
  auto* layout = new QHBoxLayout(layButtonsBar);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  rectApplyCancelButtonBorder = new BorderFrame(*layButtonsBar);
  rectApplyCancelButtonBorder->setObjectName(QStringLiteral("rectApplyCancelButtonBorder"));
  rectApplyCancelButtonBorder->SetSides(Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
  sbtnAddField = BarButton(layButtonsBar, "sbtnAddField", QStringLiteral("新增"));
  sbtnModifyField = BarButton(layButtonsBar, "sbtnModifyField", QStringLiteral("修改"));
  sbtnMoveUp = BarButton(layButtonsBar, "sbtnMoveUp", QStringLiteral("移上"));
  sbtnMoveDown = BarButton(layButtonsBar, "sbtnMoveDown", QStringLiteral("移下"));
  layout->addSpacing(kGroupGap);
  sbtnDelField = BarButton(layButtonsBar, "sbtnDelField", QStringLiteral("删除"));
  layout->addSpacing(kGroupGap);
  sbtnApplyDesign = BarButton(layButtonsBar, "sbtnApplyDesign", QStringLiteral("应用设计"));
  sbtnCancelDesign = BarButton(layButtonsBar, "sbtnCancelDesign", QStringLiteral("放弃设计"));
  // Takes the width left over once the buttons have reached their maximum, which keeps them
  // together at the left.
  layout->addStretch(1);
  Root()->layout()->addWidget(layButtonsBar);
  connect(sbtnAddField, &QPushButton::clicked, this, &TableDesignView::sbtnAddFieldClick);
  connect(sbtnModifyField, &QPushButton::clicked, this, &TableDesignView::sbtnModifyFieldClick);
  connect(sbtnMoveUp, &QPushButton::clicked, this, &TableDesignView::sbtnMoveUpClick);
  connect(sbtnMoveDown, &QPushButton::clicked, this, &TableDesignView::sbtnMoveDownClick);
  connect(sbtnDelField, &QPushButton::clicked, this, &TableDesignView::sbtnDelFieldClick);
  connect(sbtnApplyDesign, &QPushButton::clicked, this, &TableDesignView::sbtnApplyDesignClick);
  connect(sbtnCancelDesign, &QPushButton::clicked, this, &TableDesignView::sbtnCancelDesignClick);
}

void TableDesignView::SetStructureTree(QTreeWidget* tree, const QIcon& tableIcon) {
  FTree = tree;
  FTableIcon = tableIcon;
}

void TableDesignView::OpenDesigner(QTreeWidgetItem* databaseNode) {
  // Only rows of a modified table are dropped here; they belong to that table and would otherwise
  // turn up in the design of a new one. FModifying must be read before it is reset on the next
  // line.
  if (FModifying) ClearDesign();
  FModifying = false;
  FBefore = TableStructure();
  ShowKeptClauses();
  FDatabaseNode = databaseNode;
  {
    // Blocked so that the check runs once, through the direct call below. That call is needed in
    // any case: clearing a box that is already empty sends no signal, and the pages would keep
    // their old enabled state.
    const QSignalBlocker blocker(edtTableName);
    edtTableName->clear();
  }
  edtTableNameTyping();
  tbcDesignTable->setCurrentWidget(tbtmTableName);
  edtTableName->setFocus();
  UpdateDesignButtons();
}

void TableDesignView::OpenForModify(QTreeWidgetItem* databaseNode, const TableStructure& table) {
  // The mode, the old structure and the node are set before anything else because CheckName,
  // reached through edtTableNameTyping, needs them to accept the table's own name. Kept() needs
  // the first two for the statement.
  FModifying = true;
  FBefore = table;
  FDatabaseNode = databaseNode;
  ChangeRows(*strgFieldNames, [&] {
    GridUtils::ClearGridRows(*strgFieldNames);
    strgFieldNames->SetRowCount(static_cast<int>(table.fields.size()));
    for (int row = 0; row < table.fields.size(); ++row) {
      const ExistingField& field = table.fields.at(row);
      WriteFieldRow(row, field.definition);
      // Remembers the name the column has in the database. Later edits change fcName but not this
      // cell, so a renamed field can still be traced to its existing column.
      strgFieldNames->SetCells(fcOrigin, row, field.definition.FieldName);
      strgFieldNames->SetCells(fcKept, row, field.kept);
    }
    strgFieldNames->SetRow(0);
  });
  FIndexes = table.indexes;
  // With no indexes there is no row to select, hence -1; otherwise the first one is selected.
  ShowIndexRows(FIndexes.isEmpty() ? -1 : 0);
  {
    const QSignalBlocker blocker(edtTableName);
    edtTableName->setText(table.name);
  }
  edtTableNameTyping();
  RowsChanged();
  tbcDesignTable->setCurrentWidget(tbtmTableField);
  UpdateDesignButtons();
}

void TableDesignView::ClearDesign() {
  GridUtils::ClearGridRows(*strgFieldNames);
  FIndexes.clear();
  ShowIndexRows(-1);
  mmoCreateSQLText->clear();
}

// Called once the change has run. The design and the mode are reset before OnCloseDesigner is
// called, so the callback already sees Modifying() as false.
void TableDesignView::FinishModify() {
  ClearDesign();
  FModifying = false;
  FBefore = TableStructure();
  ShowKeptClauses();
  sbtnCancelDesignClick();
  UpdateDesignButtons();
}

TableDesign::KeptText TableDesignView::Kept() const {
  TableDesign::KeptText kept;
  if (!FModifying) return kept;
  // Taken from the grid and not from FBefore.fields, since rows may have been moved, added or
  // deleted since. Empty clauses are appended too, so that entry n always belongs to row n.
  for (int row = 0; row < strgFieldNames->RowCount(); ++row) kept.fieldClauses.append(strgFieldNames->Cells(fcKept, row));
  kept.constraints = FBefore.tableConstraints;
  kept.options = FBefore.options;
  return kept;
}

void TableDesignView::ShowKeptClauses() {
  const TableDesign::KeptText kept = Kept();
  QStringList lines;
  // A row "id" with the kept text "CHECK (id > 0)" gives the line "字段 id: CHECK (id > 0)". Both
  // values go into one arg() call, so a percent sign inside a clause is not taken for a
  // placeholder.
  for (int row = 0; row < kept.fieldClauses.size(); ++row)
    if (!kept.fieldClauses.at(row).isEmpty())
      lines.append(QStringLiteral("字段 %1: %2").arg(strgFieldNames->Cells(fcName, row), kept.fieldClauses.at(row)));
  for (const QString& constraint : kept.constraints) lines.append(constraint);
  if (!kept.options.isEmpty()) lines.append(kept.options);
  // Kept() does not carry these statements, so they are listed in this label but do not reach the
  // statement box.
  if (FModifying) lines += FBefore.keptIndexStatements;
  lblKeptClauses->setText(QStringLiteral("以下定义由设计器保留原样 (不能在此修改):\n") + lines.join(QLatin1Char('\n')));
  lblKeptClauses->setVisible(!lines.isEmpty());
}

// Looked up from the node at each call instead of being stored. The result can be null, and both
// callers test for it.
SqlConnection* TableDesignView::Connection() const { return DatabaseNode::ConnectionOf(FDatabaseNode); }

TableDesignView::NameCheck TableDesignView::CheckName() {
  const QString name = edtTableName->text().trimmed();
  const bool wasReserved = FNameReserved;
  // Updated before any return, so emptying the box or leaving the reserved name resets the flag
  // and the next reserved name is told again.
  FNameReserved = !name.isEmpty() && TableDesign::IsReservedName(name);
  // A reserved name is told once as the name becomes reserved, not again
  // at every letter.
  if (FNameReserved && wasReserved) return {false, QString()};
  if (name.isEmpty()) return {false, QString()};
  SqlConnection* connection = Connection();
  if (!connection) return {false, QString()};
  // The table being modified keeps its own name, in any letter case.
  if (FModifying && SqlScript::SameName(name, FBefore.name)) return {true, QString()};
  // Reading the database can throw, and this runs inside a signal handler, where Qt does not
  // support exceptions passing through. A failed read therefore counts as a name that is not free,
  // with the error as its message.
  try {
    const QString problem = TableDesign::NewTableNameProblem(*connection, name);
    return {problem.isEmpty(), problem};
  } catch (const std::exception& error) {
    return {false, QStringLiteral(" 读取数据库中已有的名称时发生错误! ") + QChar(13) + QString::fromUtf8(error.what())};
  }
}

void TableDesignView::edtTableNameTyping() {
  // The pages follow the name before the box tells why it is refused.
  const NameCheck check = CheckName();
  sbtnNextTab->setEnabled(check.free);
  tbcDesignTable->setTabEnabled(tbcDesignTable->indexOf(tbtmTableField), check.free);
  tbcDesignTable->setTabEnabled(tbcDesignTable->indexOf(tbtmTableIndexField), check.free);
  // The statement always shows the name that "应用设计" would use.
  if (strgFieldNames->RowCount() > 0) BuildCreateTableText();
  if (!check.message.isEmpty()) FDm.ShowMessage(check.message);
}

void TableDesignView::tbcDesignTableChange() {
  QWidget* page = tbcDesignTable->currentWidget();
  if (page == tbtmTableName) edtTableName->setFocus();
  if (page == tbtmTableField) BuildCreateTableText();
  UpdateDesignButtons();
}

bool TableDesignView::OnIndexPage() const { return tbcDesignTable->currentWidget() == tbtmTableIndexField; }

StringGrid& TableDesignView::ActiveGrid() const { return OnIndexPage() ? *strgIndexField : *strgFieldNames; }

void TableDesignView::UpdateDesignButtons() {
  // ActiveGrid() falls back to the field grid on the name page, so without this test a row
  // selected there would enable the row buttons while the grid is out of sight.
  const bool onRows = tbcDesignTable->currentWidget() != tbtmTableName;
  const StringGrid& grid = ActiveGrid();
  const int rows = grid.RowCount();
  const int selected = grid.Row();
  const bool onRow = onRows && selected >= 0 && selected < rows;
  const bool fields = strgFieldNames->RowCount() > 0;
  sbtnAddField->setEnabled(onRows && (!OnIndexPage() || fields));
  sbtnModifyField->setEnabled(onRow);
  sbtnDelField->setEnabled(onRow);
  // With three rows and row 2 selected, 2 > 0 allows moving up and 2 < 2 forbids moving down; a
  // single row allows neither.
  sbtnMoveUp->setEnabled(onRow && selected > 0);
  sbtnMoveDown->setEnabled(onRow && selected < rows - 1);
  sbtnApplyDesign->setEnabled(fields);
  sbtnCancelDesign->setEnabled(true);
}

FieldDefinition TableDesignView::FieldAt(int row) const {
  QStringList cells;
  // Hands over every column in grid order, the two hidden ones included, after the nine that
  // describe the field.
  for (int column = 0; column < strgFieldNames->ColumnCount(); ++column)
    cells.append(strgFieldNames->Cells(column, row));
  FieldDefinition field(DatabaseType::dtSQLite);
  field.ReadRow(cells);
  return field;
}

QList<FieldDefinition> TableDesignView::Fields() const {
  QList<FieldDefinition> fields;
  for (int row = 0; row < strgFieldNames->RowCount(); ++row) fields.append(FieldAt(row));
  return fields;
}

void TableDesignView::BuildCreateTableText() {
  mmoCreateSQLText->setPlainText(
      TableDesign::CreateTableLines(edtTableName->text(), Fields(), FIndexes, Kept()).join(QLatin1Char('\n')));
}

// To be called after the rows are in their final state: the label and the statement are both read
// from the grid and FIndexes as they stand.
void TableDesignView::RowsChanged() {
  ShowKeptClauses();
  // Without fields there is no statement to show.
  if (strgFieldNames->RowCount() > 0) BuildCreateTableText();
  else mmoCreateSQLText->clear();
  UpdateDesignButtons();
}

void TableDesignView::ChangeRows(StringGrid& grid, const std::function<void()>& change) {
  // The destructor gives the mouse back even when the change throws. It sets the attribute to
  // false instead of restoring an earlier value, so a nested call on the same grid would end the
  // outer one's protection early.
  struct MouseOff {
    QWidget* viewport;
    explicit MouseOff(QWidget* port) : viewport(port) { viewport->setAttribute(Qt::WA_TransparentForMouseEvents, true); }
    ~MouseOff() { viewport->setAttribute(Qt::WA_TransparentForMouseEvents, false); }
  } mouseOff(grid.viewport());
  change();
}

void TableDesignView::WriteFieldRow(int row, const FieldDefinition& definition) {
  const QStringList cells = definition.RowCells();
  // Writes only the cells the definition supplies, which are the nine visible ones. fcOrigin and
  // fcKept keep their contents, so editing a field does not cut its link to the existing column.
  for (int column = 0; column < cells.size(); ++column) strgFieldNames->SetCells(column, row, cells.at(column));
}

void TableDesignView::EditField(FieldEditType mode) {
  const bool modify = mode == FieldEditType::etEdit;
  // An added field gets the position just past the end: with three rows it is row 3, and
  // SetRowCount(4) makes room for it later. In the loop over the other names that position matches
  // no existing row, so all names are collected.
  const int row = modify ? strgFieldNames->Row() : strgFieldNames->RowCount();
  if (row < 0) return;
  FieldDefinition definition = modify ? FieldAt(row) : FieldDefinition(DatabaseType::dtSQLite);
  definition.EditType = mode;
  const QString caption = modify ? QStringLiteral("修改字段和字段定义") : QStringLiteral("新增字段和字段定义");
  const CallBackParams params = DialogParams ? DialogParams(caption) : CallBackParams::Create(caption);
  QStringList otherNames;
  for (int other = 0; other < strgFieldNames->RowCount(); ++other)
    if (other != row) otherNames.append(strgFieldNames->Cells(fcName, other));
  // Taken before the dialog, which edits the definition in place. The grid and the indexes are
  // untouched until the dialog is accepted, so cancelling needs no undo.
  const QString oldName = definition.FieldName;
  // A column of an existing table can be renamed; a new design's field
  // keeps its name once made.
  if (!ShowFieldEditor(Root(), params, definition, otherNames, FModifying)) return;
  // The indexes follow a renamed field, as the engine's own rename does.
  if (modify && oldName != definition.FieldName) {
    // Renaming "name" to "title" turns the index columns "id", "name" into "id", "title". Done on
    // FIndexes and then shown, before RowsChanged builds the statement from both.
    for (IndexDefinition& index : FIndexes)
      for (QString& column : index.Columns)
        if (SqlScript::SameName(column, oldName)) column = definition.FieldName;
    ShowIndexRows(strgIndexField->Row());
  }
  ChangeRows(*strgFieldNames, [&] {
    if (!modify) strgFieldNames->SetRowCount(row + 1);
    WriteFieldRow(row, definition);
    strgFieldNames->SetRow(row);
  });
  RowsChanged();
}

// A negative row means a new index. Any other value must be a valid position in FIndexes, which
// sbtnModifyFieldClick checks before it calls.
void TableDesignView::EditIndex(int row) {
  const bool modify = row >= 0;
  IndexDefinition index = modify ? FIndexes.at(row) : IndexDefinition();
  const QString caption = modify ? QStringLiteral("修改索引和索引字段") : QStringLiteral("新增索引和索引字段");
  const CallBackParams params = DialogParams ? DialogParams(caption) : CallBackParams::Create(caption);
  QStringList fieldNames;
  for (const FieldDefinition& field : Fields()) fieldNames.append(field.FieldName);
  if (!ShowIndexEditor(Root(), params, index, fieldNames)) return;
  if (modify) FIndexes[row] = index;
  else FIndexes.append(index);
  // A new index is the last one: with two before it the list now has three, and row 2 is selected.
  ShowIndexRows(modify ? row : static_cast<int>(FIndexes.size()) - 1);
  RowsChanged();
}

// Rebuilds the whole grid from FIndexes, so grid row n is always FIndexes[n] and a selected row
// can be used as a list position. Call it after each change of the list; -1 selects nothing.
void TableDesignView::ShowIndexRows(int selected) {
  ChangeRows(*strgIndexField, [&] {
    GridUtils::ClearGridRows(*strgIndexField);
    strgIndexField->SetRowCount(static_cast<int>(FIndexes.size()));
    for (int row = 0; row < FIndexes.size(); ++row) {
      const IndexDefinition& index = FIndexes.at(row);
      strgIndexField->SetCells(0, row, index.Name);
      strgIndexField->SetCells(1, row, index.Unique ? QStringLiteral("True") : QStringLiteral("False"));
      strgIndexField->SetCells(2, row, IndexColumnsText(index));
    }
    strgIndexField->SetRow(selected);
  });
}

void TableDesignView::sbtnAddFieldClick() {
  if (OnIndexPage()) EditIndex(-1);
  else EditField(FieldEditType::etAdd);
}

void TableDesignView::sbtnModifyFieldClick() {
  if (!OnIndexPage()) {
    EditField(FieldEditType::etEdit);
    return;
  }
  const int row = strgIndexField->Row();
  if (row >= 0 && row < FIndexes.size()) EditIndex(row);
}

void TableDesignView::sbtnDelFieldClick() {
  if (!OnIndexPage()) {
    if (strgFieldNames->Row() < 0) return;
    // The deletion happens in the callback, so the refresh has to be in there too and not after
    // Confirm.
    FDm.Prompts().Confirm(QStringLiteral(" 确定删除所选择的字段吗? "), [this] {
      ChangeRows(*strgFieldNames, [this] { GridUtils::DeleteSelectedGridRow(*strgFieldNames); });
      RowsChanged();
    });
    return;
  }
  const int row = strgIndexField->Row();
  if (row < 0 || row >= FIndexes.size()) return;
  FDm.Prompts().Confirm(QStringLiteral(" 确定删除所选择的索引吗? "), [this, row] {
    // Deleting row 2 of three leaves two, and min(2, 1) selects row 1. Deleting the only row gives
    // min(0, -1) = -1, which is no selection.
    FIndexes.removeAt(row);
    // The row that took its place, or the new last one.
    ShowIndexRows(std::min(row, static_cast<int>(FIndexes.size()) - 1));
    RowsChanged();
  });
}

void TableDesignView::sbtnMoveUpClick() {
  if (!OnIndexPage()) {
    ChangeRows(*strgFieldNames, [this] { GridUtils::MoveGridRowUp(*strgFieldNames); });
  } else {
    const int row = strgIndexField->Row();
    // swapItemsAt needs two valid positions, so the limits are tested here as well as through the
    // button's enabled state. The selection then moves with the index, from row 2 to row 1 for
    // example.
    if (row <= 0 || row >= FIndexes.size()) return;
    FIndexes.swapItemsAt(row, row - 1);
    ShowIndexRows(row - 1);
  }
  RowsChanged();
}

void TableDesignView::sbtnMoveDownClick() {
  if (!OnIndexPage()) {
    ChangeRows(*strgFieldNames, [this] { GridUtils::MoveGridRowDown(*strgFieldNames); });
  } else {
    const int row = strgIndexField->Row();
    // The last index has no neighbour below: with three indexes, row 2 gives 2 + 1 >= 3 and
    // nothing is swapped.
    if (row < 0 || row + 1 >= FIndexes.size()) return;
    FIndexes.swapItemsAt(row, row + 1);
    ShowIndexRows(row + 1);
  }
  RowsChanged();
}

void TableDesignView::sbtnApplyDesignClick() {
  // Sets the text that CreateTable reads back through Error_Str() to begin its error message.
  FDm.SetError_Str(QStringLiteral("在 TfraDesignTable.sbtnApplyDesignClick 例程中, "));
  const QString table = edtTableName->text().trimmed();
  // The box shows exactly the statements that run.
  BuildCreateTableText();
  const QList<FieldDefinition> fields = Fields();
  // A change of an existing table is checked and previewed by its command.
  if (FModifying) {
    AlterRequest request;
    request.before = FBefore;
    request.name = table;
    // Pairs each field with the column it came from. A field renamed from "name" to "title" is
    // sent as the new definition with "name", and an added field with an empty text.
    for (int row = 0; row < fields.size(); ++row) request.fields.append({fields.at(row), strgFieldNames->Cells(fcOrigin, row)});
    request.indexes = FIndexes;
    // The design is left as it is here, so it is still there if the change does not go through;
    // FinishModify clears it afterwards.
    if (OnApplyAlter) OnApplyAlter(request);
    return;
  }
  const QStringList problems = TableDesign::DesignProblems(table, fields, FIndexes);
  if (!problems.isEmpty()) {
    FDm.ShowMessage(QStringLiteral(" 设计中有以下问题, 请修改后再应用设计: ") + QChar(13) + problems.join(QChar(13)));
    return;
  }
  if (!CreateTable(table, fields)) return;
  // The design is done with only now: a refused one stays to be mended.
  GridUtils::ClearGridRows(*strgFieldNames);
  FIndexes.clear();
  ShowIndexRows(-1);
  // Has to come before the close: the new node is selected silently here, and closing the designer
  // then routes that selection.
  AddCreatedTableToTree(table);
  sbtnCancelDesignClick();
  UpdateDesignButtons();
  FDm.ShowMessage(table + QStringLiteral(" 数据表创建成功! "));
}

bool TableDesignView::CreateTable(const QString& tableName, const QList<FieldDefinition>& fields) {
  SqlConnection* connection = Connection();
  if (!connection) return false;
  // The table and its indexes are made together or not at all; each text
  // runs as exactly one statement.
  SqlTransaction transaction(connection);
  // StartTransaction is inside the block too, so its failure is reported like that of a statement.
  // An exception skips Commit and returns false, and the caller then keeps the design.
  try {
    transaction.StartTransaction();
    for (const QString& statement : TableDesign::CreateTableStatements(tableName, fields, FIndexes))
      connection->ExecuteOne(statement);
    transaction.Commit();
    return true;
  } catch (const std::exception& error) {
    const QChar cr(13);
    FDm.ShowMessage(FDm.Error_Str() + QStringLiteral(" 生成新创建的数据表时发生错误! ") + cr +
                    QStringLiteral(" 1. CREATE 的语句出现错误. 基本格式 = CREATE TABLE TEMP (ID INTEGER, NAME STRING) ") +
                    cr +
                    QStringLiteral(" 2. 可能是 (a. 数据表名称不能是数字开头. b. 数据表名称或字段名称只能是_字母 / 数字 / "
                                   "下划线 或其它合法字符.)") +
                    cr + QStringLiteral(" 3. 其它错误 ") + QString::fromUtf8(error.what()));
    return false;
  }
}

void TableDesignView::AddCreatedTableToTree(const QString& tableName) {
  if (!FTree || !FDatabaseNode) return;
  QTreeWidgetItem* group = TreeNodes::GroupOf(FDatabaseNode, TreeNodes::kTablesGroup);
  // The label is the cleaned form of the name, while the exact name is stored beside it for uses
  // that need the real table name.
  QTreeWidgetItem* node = TreeNodes::AddChildNode(group, TextUtils::TrimControl(tableName));
  TreeNodes::SetExactName(node, tableName);
  node->setIcon(0, FTableIcon);
  TreeNodes::AddTableNodeChildren(node);
  DatabaseNode::CatalogueChanged(FDatabaseNode);
  TreeNodes::ExpandAll(FDatabaseNode);
  // Keeps the tree from announcing the new selection while the designer is still open. The blocker
  // is created only now, so the changes above still send their signals.
  const QSignalBlocker blocker(FTree);
  FTree->setCurrentItem(node);
}

void TableDesignView::sbtnCancelDesignClick() {
  if (OnCloseDesigner) OnCloseDesigner();
}

void TableDesignView::ApplyBorder() {
  for (BorderFrame* frame : {rectTableNameBorder, rectApplyCancelButtonBorder}) {
    frame->SetStroke(BorderColor());
    frame->SetStrokeOpacity(BorderOpacity());
  }
  // The margins are left, top, right, bottom. The field grid has none below and the statement box
  // none above, where the two meet at the splitter. The name box's entry is not used: the test in
  // the loop leaves its frame's margins alone.
  const struct {
    QWidget* control;
    QMargins margins;
  } framed[] = {{edtTableName, QMargins()},
                {mmoCreateSQLText, QMargins(1, 0, 1, 1)},
                {strgFieldNames, QMargins(1, 1, 1, 0)},
                {strgIndexField, QMargins(1, 0, 1, 1)}};
  for (const auto& entry : framed) {
    BorderFrame* frame = StylePatches::AddBorderRectangle(*entry.control, false);
    frame->SetStroke(BorderColor());
    frame->SetStrokeOpacity(BorderOpacity());
    if (entry.control != edtTableName) frame->SetFrameMargins(entry.margins);
  }
  StylePatches::AddSplitterTint(*splFieldNamesSQL, BorderColor(), StylePatches::kSplitterTintOpacity);
  for (StringGrid* grid : {strgFieldNames, strgIndexField}) {
    GridUtils::StyleGridHeader(*grid, Qt::AlignCenter, 0xFFFFFFFF, 29, 0.4f);
    // The cast holds because NewGrid gives both grids a DesignCellDelegate, which derives from
    // StripedRowDelegate. Another kind of delegate would need a change here.
    static_cast<StripedRowDelegate*>(grid->itemDelegate())->SetBorderColor(BorderColor());
  }
}
