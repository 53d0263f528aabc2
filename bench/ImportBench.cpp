/*
 * Has the sqlite3 shell write table t to a CSV file, then times the program's import of it and the
 * shell's own. The program goes first for a reason: its job finds the column types, and the
 * shell's table is declared from them afterwards. Without a shell there is no CSV file, so nothing
 * is measured at all.
 */
#include "bench/ImportBench.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>

#include "bench/Measure.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"
#include "data/sqltext/SqlScript.h"
#include "data/transfer/CsvImport.h"
#include "data/transfer/CsvSource.h"

namespace {
constexpr int kRuns = 3;

// Gives the declared type for the shell's table; whatever is neither Integer nor Real becomes
// TEXT.
QString TypeName(ColumnType type) {
  return type == ColumnType::Integer ? QStringLiteral("INTEGER")
         : type == ColumnType::Real  ? QStringLiteral("REAL")
                                     : QStringLiteral("TEXT");
}
}  // namespace

void MeasureImport(const QString& millionRowPath) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty()) {
    std::fprintf(stderr, "import: no sqlite3 shell to write the CSV file\n");
    return;
  }
  QTemporaryDir folder;
  const QString csv = folder.filePath(QStringLiteral("t.csv"));
  {
    // The BLOB column as hexadecimal text: a CSV file holds text.
    QProcess dump;
    dump.setStandardOutputFile(csv);
    dump.start(shell, {QStringLiteral("-csv"), QStringLiteral("-header"), millionRowPath,
                       QStringLiteral("SELECT id, code, description, quantity, price, day, note, hex(tag) AS tag FROM t")});
    dump.waitForFinished(-1);
  }

  // The import as the dialog starts it: the types found in a first pass,
  // then the rows, both in one job.
  const QString target = folder.filePath(QStringLiteral("import.db"));
  // The format and the column names are read once, outside the measured time. The types are left
  // to the job, so each run pays for that pass.
  const CsvFormat format = DetectCsvFormat(csv);
  ImportPlan plan;
  plan.path = csv;
  plan.format = format;
  plan.table = QStringLiteral("t");
  plan.createTable = true;
  plan.names = PreviewCsv(csv, format, 0).names;
  std::vector<double> times, stalls, peaks;
  qint64 rows = 0;
  for (int run = 0; run < kRuns; ++run) {
    // The plan creates the table t, so each run needs a database that does not have it yet.
    QFile::remove(target);
    SqlConnection connection;
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(target);
    connection.Open();
    SqlJob job;
    const measure::LoopWatch watch = measure::WatchLoop(
        [&] {
          job.Start(
              connection,
              [&] {
                // This pass reads the file and not the database, so it gets a callback through
                // which it can notice that the connection was interrupted.
                plan.types = CsvImport::DetectColumnTypes(csv, format, job.Progress(),
                                                          [&connection] { return connection.Interrupted(); });
                // Needs the types found just above. Both plan and rows belong to the function
                // around the job and are read again only after WatchLoop has returned.
                rows = CsvImport::Import(connection, plan, job.Progress());
              },
              [](std::exception_ptr failure, bool) {
                if (!failure) return;
                try {
                  std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                  std::fprintf(stderr, "import: %s\n", error.what());
                }
              });
        },
        [&job] { return job.Running(); });
    times.push_back(watch.durationMs);
    stalls.push_back(watch.longestGapMs);
    // Resident memory is that of the whole process, so what was held before the import counts as
    // well.
    peaks.push_back(watch.peakResidentMb);
  }

  // The shell into a table of the same declared types, made first.
  QStringList columns;
  // Pairs names and types by position, so both lists must have the same length. A Real column
  // named price gives its quoted name followed by REAL.
  for (int column = 0; column < plan.names.size(); ++column)
    columns.append(SqlScript::QuotedName(plan.names.at(column)) + QLatin1Char(' ') + TypeName(plan.types.at(column)));
  const QString create = QStringLiteral("CREATE TABLE t (%1);").arg(columns.join(QStringLiteral(", ")));
  const QString shellTarget = folder.filePath(QStringLiteral("shell.db"));
  std::vector<double> shellTimes;
  for (int run = 0; run < kRuns; ++run) {
    QFile::remove(shellTarget);
    QProcess make;
    // The table is made before the clock starts, so the shell's figure covers only the import and
    // the start of its process.
    make.start(shell, {shellTarget, create});
    make.waitForFinished(-1);
    shellTimes.push_back(measure::MedianMs(1, [&] {
      QProcess process;
      process.setStandardOutputFile(QProcess::nullDevice());
      // Because t already exists, the shell would take the header line for data; --skip 1 leaves
      // it out.
      process.start(shell, {shellTarget, QStringLiteral(".import --csv --skip 1 %1 t").arg(csv)});
      process.waitForFinished(-1);
    }));
  }
  const double ms = measure::Median(times);
  const double shellMs = measure::Median(shellTimes);
  measure::Print("import_csv_1m_rows", static_cast<double>(rows));
  measure::Print("import_csv_1m_ms", ms);
  measure::Print("import_csv_1m_shell_ms", shellMs);
  // Above 1 the program is slower than the shell: 3000 ms against 1500 ms gives 2.00.
  measure::Print("import_csv_1m_ratio", ms / shellMs);
  measure::Print("ui_stall_import_ms", *std::max_element(stalls.begin(), stalls.end()));
  measure::Print("import_peak_rss_mb", *std::max_element(peaks.begin(), peaks.end()));
}
