#pragma once
// Runs the SQL workspace's text on the selected database: every statement
// in order, each committed on its own. The first statement's leading word
// decides the kind: a SELECT fills the result grid, INSERT, UPDATE and
// DELETE report the rows they changed, and CREATE, ALTER and DROP also
// update the structure tree.
#include <QString>
#include <QStringList>

class QTreeWidgetItem;
class DataModule;
class SqlWorkspace;

class SqlRunner {
 public:
  SqlRunner(DataModule& dm, SqlWorkspace& view) : FDm(dm), FView(view) {}

  void sbtnRunSQLClick();
  // False (after its message) when a CREATE TABLE names no table.
  bool CheckCreateTableName(const QString& sql);
  // Help text shown before the engine's message when step 1 to 9 fails.
  static QString HelpText(int step);

 private:
  // Runs the statements, counting in `ran` those that completed. `name` is
  // the table name for texts, `treeName` the one matched against nodes.
  void Run(const QStringList& statements, const QString& kind, QTreeWidgetItem* dbNode, const QString& name,
           const QString& treeName, int& ran);
  void RefreshTreeAfterDDL(const QString& statement);
  void SyncTreeToTable(QTreeWidgetItem* dbNode, const QString& name);
  QTreeWidgetItem* SelectedNode() const;

  DataModule& FDm;
  SqlWorkspace& FView;
};
