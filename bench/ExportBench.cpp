/*
 * Times the export of table t in two ways: direct calls that block the caller, which give the
 * durations, and one job watched from the event loop, which gives only the longest stall. Both use
 * a single connection to the shared million-row file, which is only read here. The exported files
 * go to a temporary folder that disappears when the function returns.
 */
#include "bench/ExportBench.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>

#include "bench/Measure.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"
#include "data/transfer/DataExport.h"

namespace {
constexpr int kRuns = 3;

// Each run writes to the same file; QProcess truncates it at the start, so the output does not
// pile up. Answers -1 when there is no shell.
double ShellCsv(const QString& database, const QString& destination) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty()) return -1;
  return measure::MedianMs(kRuns, [&] {
    QProcess process;
    process.setStandardOutputFile(destination);
    process.start(shell, {QStringLiteral("-csv"), database, QStringLiteral("SELECT * FROM t")});
    process.waitForFinished(-1);
  });
}
}  // namespace

void MeasureExport(const QString& millionRowPath) {
  QTemporaryDir folder;
  SqlConnection connection;
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(millionRowPath);
  connection.Open();
  const QString select = QStringLiteral("SELECT * FROM t");
  // ExportQuery needs a counter to report to, but nothing reads this one. The job below passes its
  // own.
  std::atomic<qint64> progress{0};
  const auto exportAs = [&](ExportFormat format, const char* file) {
    ExportOptions options;
    options.format = format;
    options.name = QStringLiteral("t");
    return measure::MedianMs(kRuns, [&] {
      DataExport::ExportQuery(connection, select, {}, folder.filePath(QLatin1String(file)), options, progress);
    });
  };
  measure::Print("export_csv_1m_ms", exportAs(ExportFormat::Csv, "t.csv"));
  measure::Print("export_csv_1m_shell_ms", ShellCsv(millionRowPath, folder.filePath(QStringLiteral("shell.csv"))));
  measure::Print("export_xlsx_1m_ms", exportAs(ExportFormat::Xlsx, "t.xlsx"));

  // The CSV export as the window runs it: a job, the loop turning meanwhile.
  SqlJob job;
  const QString destination = folder.filePath(QStringLiteral("job.csv"));
  const measure::LoopWatch watch = measure::WatchLoop(
      [&] {
        job.Start(
            connection,
            [&] { DataExport::ExportQuery(connection, select, {}, destination, ExportOptions(), job.Progress()); },
            [](std::exception_ptr, bool) {});
      },
      [&] { return job.Running(); });
  measure::Print("ui_stall_export_ms", watch.longestGapMs);
}
