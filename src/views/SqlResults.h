#pragma once
// The results under the SQL editor: a tab per statement of the run that
// returned rows ("结果 1" … "结果 10", each a grid with the result grid's
// pop-up and visible columns), a "消息" tab listing the statements that
// returned none with the rows each changed, and the query plan's tab.
// The first result's grid is the workspace's strgSQLTextRecords and lives as
// long as the pane; the others are made for a run and let go by the next.
#include <QObject>
#include <QList>
#include <QString>
#include <functional>

#include "data/sqltext/QueryPlan.h"

class QTabWidget;
class QTreeWidget;
class QWidget;
class StringGrid;
class SqlConnection;
struct SqlTextOutcome;

class SqlResults : public QObject {
  Q_OBJECT
 public:
  // The grid's pop-up entries act on the grid they were opened on.
  struct Commands {
    std::function<void(StringGrid&)> VisibleColumns;
    std::function<void()> Export;
  };
  SqlResults(QWidget* parent, Commands commands);

  QTabWidget* Tabs() const { return tbcSQLResults; }
  StringGrid& FirstGrid() const { return *FGrids.first().grid; }
  // Every result grid the pane holds now, the first one included.
  QList<StringGrid*> Grids() const;
  // The grid of the result tab in front; the first grid when another tab is.
  StringGrid& CurrentGrid() const;
  // The statement whose rows the tab in front shows, and the connection
  // the run read them on; empty and none when that tab shows no rows.
  QString CurrentStatement() const;
  SqlConnection* CurrentConnection() const;

  // Lets every result go: the first grid emptied, the other tabs removed.
  void Clear();
  // Shows what a run left: its results, then its messages; the last
  // result's tab (the messages' when there is none) is brought to front.
  void Show(const SqlTextOutcome& outcome, SqlConnection& connection);
  // The rows of a query plan as a tree, its own tab in front.
  void ShowPlan(const QList<PlanStep>& steps);
  // Called on each new grid so the view frames and styles it as its own.
  std::function<void(StringGrid&)> StyleGrid;

 private:
  struct ResultTab {
    StringGrid* grid = nullptr;
    QString statement;
  };
  ResultTab MakeGrid(const QString& name);
  void ShowMessages(const SqlTextOutcome& outcome);
  int ResultTabAt(int tab) const;

  QTabWidget* tbcSQLResults;
  QList<ResultTab> FGrids;
  // The connection of the run whose results are shown.
  SqlConnection* FConnection = nullptr;
  StringGrid* FMessages = nullptr;
  QTreeWidget* FPlan = nullptr;
  Commands FCommands;
};
