/*
 * Fills and switches the tabs below the SQL editor from what a run or a query plan brought back.
 * FGrids pairs each result grid with its statement; its first element exists from the constructor
 * on, and CurrentGrid and Clear rely on that. Result tabs stand at the front in the order of
 * FGrids, with the messages and the plan behind them. Clear belongs before each Show, since Show
 * adds pages and does not remove those of an earlier run.
 */
#include "views/SqlResults.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QHash>

#include "data/sqltext/SqlTextRun.h"
#include "kit/grid/CellMarksDelegate.h"
#include "kit/grid/GridPopupMenu.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "views/FillGrid.h"

namespace {
const QString kMessagesTab = QStringLiteral("消息");
const QString kPlanTab = QStringLiteral("执行计划");
// A statement shown on one line of the messages, blanks made one.
QString OneLine(const QString& statement) { return statement.simplified(); }
}  // namespace

SqlResults::SqlResults(QWidget* parent, Commands commands)
    : QObject(parent), tbcSQLResults(new QTabWidget(parent)), FCommands(std::move(commands)) {
  tbcSQLResults->setObjectName(QStringLiteral("tbcSQLResults"));
  tbcSQLResults->setDocumentMode(true);
  // StyleGrid is still empty while the constructor runs, so this first grid is not passed to it.
  FGrids.append(MakeGrid(QStringLiteral("strgSQLTextRecords")));
  tbcSQLResults->addTab(FGrids.first().grid, QStringLiteral("结果 1"));
}

// The grid is made without a parent: the caller has to add it to the tab widget, which then owns
// it.
SqlResults::ResultTab SqlResults::MakeGrid(const QString& name) {
  ResultTab tab;
  tab.grid = new StringGrid;
  tab.grid->setObjectName(name);
  // NULL shows as such, told from an empty text.
  auto* marks = new CellMarksDelegate(*tab.grid, tab.grid);
  marks->SetStriped(false);
  tab.grid->setItemDelegate(marks);
  StringGrid* grid = tab.grid;
  auto* menu = new GridPopupMenu(*grid, QStringLiteral("pmSQLTextRecords"), [this, grid] { FCommands.VisibleColumns(*grid); });
  menu->AddEntry("mBtnExportResult", QStringLiteral("导出数据…"), QString(), [this] { FCommands.Export(); });
  // A click on a column header opens the same command as the pop-up entry. The connection ends
  // with the header, which goes with its grid, so the captured pointer is not used after the grid
  // is deleted.
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid] { FCommands.VisibleColumns(*grid); });
  if (StyleGrid) StyleGrid(*grid);
  return tab;
}

QList<StringGrid*> SqlResults::Grids() const {
  QList<StringGrid*> grids;
  for (const ResultTab& tab : FGrids) grids.append(tab.grid);
  return grids;
}

// Turns a tab's position into an index of FGrids by comparing page widgets. The messages, the plan
// and a position without a page give -1.
int SqlResults::ResultTabAt(int tab) const {
  QWidget* page = tbcSQLResults->widget(tab);
  for (int i = 0; i < FGrids.size(); ++i)
    if (FGrids.at(i).grid == page) return i;
  return -1;
}

StringGrid& SqlResults::CurrentGrid() const {
  const int result = ResultTabAt(tbcSQLResults->currentIndex());
  return *FGrids.at(result < 0 ? 0 : result).grid;
}

QString SqlResults::CurrentStatement() const {
  const int result = ResultTabAt(tbcSQLResults->currentIndex());
  return result < 0 ? QString() : FGrids.at(result).statement;
}

SqlConnection* SqlResults::CurrentConnection() const {
  // The first grid has no statement before a run and after Clear, so it gives no connection then
  // either.
  return CurrentStatement().isEmpty() ? nullptr : FConnection;
}

void SqlResults::Clear() {
  // The first grid stays where it is; every other page goes with its rows.
  tbcSQLResults->setCurrentIndex(0);
  // removeTab only takes a page out of the bar, so the page is deleted here. The index stays 1
  // because the later tabs move up.
  while (tbcSQLResults->count() > 1) {
    QWidget* page = tbcSQLResults->widget(1);
    tbcSQLResults->removeTab(1);
    delete page;
  }
  // The entries behind the first, like FMessages and FPlan below, now point to deleted pages and
  // must go before anyone reads them.
  FGrids.erase(FGrids.begin() + 1, FGrids.end());
  FMessages = nullptr;
  FPlan = nullptr;
  FGrids.first().statement.clear();
  FConnection = nullptr;
  GridUtils::ClearGridColumns(*FGrids.first().grid);
}

void SqlResults::Show(const SqlTextOutcome& outcome, SqlConnection& connection) {
  FConnection = &connection;
  for (int i = 0; i < outcome.Results.size(); ++i) {
    // With three results after Clear, i = 0 fills the grid that is already there, while i = 1 and
    // i = 2 append strgSQLTextRecords2 and strgSQLTextRecords3. Inserting at i keeps the tab's
    // position equal to its index in FGrids.
    if (i == FGrids.size()) {
      FGrids.append(MakeGrid(QStringLiteral("strgSQLTextRecords%1").arg(i + 1)));
      tbcSQLResults->insertTab(i, FGrids.last().grid, QStringLiteral("结果 %1").arg(i + 1));
    }
    ResultTab& tab = FGrids[i];
    tab.statement = outcome.Results.at(i).Statement;
    StringGrid& grid = *tab.grid;
    grid.BeginUpdate();
    InstallResult(grid, outcome.Results.at(i).Rows);
    for (int column = 0; column < grid.ColumnCount(); ++column) grid.SetColumnVisible(column, true);
    grid.EndUpdate();
  }
  ShowMessages(outcome);
  if (!outcome.Results.isEmpty()) {
    tbcSQLResults->setCurrentIndex(outcome.Results.size() - 1);
  } else if (FMessages) {
    tbcSQLResults->setCurrentWidget(FMessages);
  }
}

void SqlResults::ShowMessages(const SqlTextOutcome& outcome) {
  // FMessages stays null here after a Clear, and Show then has no messages tab to bring to front.
  if (outcome.Changes.isEmpty()) return;
  FMessages = new StringGrid;
  FMessages->setObjectName(QStringLiteral("strgSQLTextMessages"));
  FMessages->BeginUpdate();
  FMessages->AddColumn(QStringLiteral("序号"), 60);
  FMessages->AddColumn(QStringLiteral("SQL 语句"), 600);
  FMessages->AddColumn(QStringLiteral("修改的记录数"), 120);
  FMessages->SetRowCount(outcome.Changes.size());
  for (int row = 0; row < outcome.Changes.size(); ++row) {
    const StatementChanges& change = outcome.Changes.at(row);
    FMessages->SetCells(0, row, QString::number(change.Index));
    FMessages->SetCells(1, row, OneLine(change.Statement));
    FMessages->SetCells(2, row, QString::number(change.Changed));
  }
  FMessages->EndUpdate();
  if (StyleGrid) StyleGrid(*FMessages);
  tbcSQLResults->addTab(FMessages, kMessagesTab);
}

void SqlResults::ShowPlan(const QList<PlanStep>& steps) {
  // The tab is made at the first plan and filled again by later ones until Clear deletes it.
  if (!FPlan) {
    FPlan = new QTreeWidget;
    FPlan->setObjectName(QStringLiteral("tvQueryPlan"));
    FPlan->setHeaderLabels({QStringLiteral("执行计划"), QStringLiteral("提示")});
    FPlan->header()->setStretchLastSection(false);
    FPlan->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tbcSQLResults->addTab(FPlan, kPlanTab);
  }
  FPlan->clear();
  // A step's parent comes before it; a parent the engine did not list
  // (id 0, the root) puts the step at the top.
  QHash<int, QTreeWidgetItem*> items;
  for (const PlanStep& step : steps) {
    // A step with Id 2 and Parent 0 finds no item and goes to the top; a following step with Id 5
    // and Parent 2 is hung under it.
    QTreeWidgetItem* parent = items.value(step.Parent);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FPlan);
    item->setText(0, step.Detail);
    if (step.FullScan) {
      item->setText(1, QStringLiteral(" 全表扫描 "));
      for (int column : {0, 1}) item->setForeground(column, QColor(0xC0, 0x20, 0x20));
    }
    items.insert(step.Id, item);
  }
  FPlan->expandAll();
  FPlan->resizeColumnToContents(1);
  tbcSQLResults->setCurrentWidget(FPlan);
}
