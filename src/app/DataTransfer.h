#pragma once
// Exporting data: a table or view ("导出数据…" in "数据表操作"), what the
// records grid shows (its pop-up), and a whole database as SQL ("导出数据库
// SQL…" in "数据库操作"). Each asks for the format and the file, asks before
// replacing a file, and writes it as a database job (progress, stop) that
// leaves any previous file as it was unless it completes.
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "app/DatabaseJobs.h"

class DataModule;
class MainWindow;
struct ExportOptions;
struct ExportResult;

class DataTransfer {
 public:
  DataTransfer(DataModule& dm, MainWindow& window, DatabaseJobs& jobs);

  void ExportTable();
  void ExportShownRecords();
  void ExportSqlResult();
  void ExportDatabase();

 private:
  using Values = std::vector<std::pair<QString, QVariant>>;
  void Export(const DatabaseJobs::Target& target, const QString& select, const Values& values, const QString& name);
  // Writes the file as a database job and tells what was written.
  void RunExport(const DatabaseJobs::Target& target, const QString& doing, const QString& path,
                 const std::function<ExportResult(std::atomic<qint64>&)>& work);
  // Asks for the file (and before replacing one), then runs `write` with it.
  void AskDestination(const QString& folder, const QString& suggested, const QString& filter,
                      const std::function<void(const QString&)>& write);

  DataModule& FDm;
  MainWindow& FWindow;
  DatabaseJobs& FJobs;
};
