#pragma once
// Importing a CSV file: "导入 CSV…" in "数据库操作" makes a new table of it,
// the one in "数据表操作" adds its rows to the selected table. Each asks for
// the file, shows the import dialog, and imports as a database job
// (progress, stop) that changes nothing unless every row went in. The tree
// and the records follow the table.
#include <QString>
#include <QStringList>

#include "app/DatabaseJobs.h"

class DataModule;
class MainWindow;
struct ImportPlan;

class DataImport {
 public:
  DataImport(DataModule& dm, MainWindow& window, DatabaseJobs& jobs);

  void ImportIntoNewTable();
  void ImportIntoSelectedTable();

 private:
  // `table` is empty for a new table.
  void Import(const DatabaseJobs::Target& target, const QString& table);
  void Run(const DatabaseJobs::Target& target, const ImportPlan& plan);
  // Shows the table in the tree (a new one added) and its records.
  void ShowTable(const DatabaseJobs::Target& target, const QString& table, bool created);

  DataModule& FDm;
  MainWindow& FWindow;
  DatabaseJobs& FJobs;
};
