#pragma once
// "修改数据表": the designer opened on the selected table, and its
// "应用设计" planned, previewed (frmAlterPreview) and run as a database job
// (progress in rows copied, stop) that changes the file only when every
// step and check went through. Afterwards the tree, the records, the
// fields and indexes pages and the stored visible columns follow the table.
#include <QString>

#include "app/DatabaseJobs.h"

class DataModule;
class MainWindow;
struct AlterPlan;
struct AlterRequest;

class TableAlteration {
 public:
  TableAlteration(DataModule& dm, MainWindow& window, DatabaseJobs& jobs);

  void Modify();
  void Apply(const AlterRequest& request);

 private:
  void Run(const DatabaseJobs::Target& target, const AlterPlan& plan);
  // The tree node renamed, the visible columns carried over, the designer
  // closed (which shows the table again).
  void Follow(const DatabaseJobs::Target& target, const AlterPlan& plan);
  // The stored choice of visible columns follows renamed fields; removed
  // ones go, added ones show; a renamed table keeps its choice.
  void CarryVisibleColumns(const QString& dbName, const AlterPlan& plan);

  DataModule& FDm;
  MainWindow& FWindow;
  DatabaseJobs& FJobs;
};
