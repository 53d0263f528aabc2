/*
 * Times a change of the quantity column from INTEGER to REAL, each run on a fresh copy of the
 * million-row file so that no run meets a table already changed. The first run also turns its plan
 * into the script that the sqlite3 shell later runs on equally fresh copies. A plan that is
 * refused or needs no rebuild ends the measurement with no figure printed, and without a sqlite3
 * executable the shell part is left out.
 */
#include "bench/AlterBench.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "bench/Measure.h"
#include "data/DataModule.h"
#include "data/alter/AlterPlan.h"
#include "data/alter/AlterRun.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"

namespace {
constexpr int kRuns = 3;

AlterPlan QuantityAsReal(SqlConnection& connection) {
  AlterRequest request = AlterRequest::Unchanged(ReadTableStructure(connection, QStringLiteral("t")));
  for (AlterField& field : request.fields)
    if (field.definition.FieldName == QLatin1String("quantity")) field.definition.FieldType = QStringLiteral("REAL");
  return PlanAlter(connection, request);
}
}  // namespace

void MeasureAlter(const QString& millionRowPath) {
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("alter.db"));
  std::vector<double> times, stalls;
  QString shellScript;
  for (int run = 0; run < kRuns; ++run) {
    // QFile::copy does not overwrite, so the last run's changed copy has to go first. By now the
    // connection that had it open is destroyed, as it lives inside the loop body.
    QFile::remove(target);
    QFile::copy(millionRowPath, target);
    SqlConnection connection;
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(target);
    connection.Open();
    const AlterPlan plan = QuantityAsReal(connection);
    if (!plan.refusal.isEmpty() || !plan.rebuild) {
      std::fprintf(stderr, "alter: %s\n", qPrintable(plan.refusal));
      return;
    }
    // Built once, before the job starts, while the table still has its old structure. Later runs
    // begin from the same file, so the script fits them too.
    if (shellScript.isEmpty()) {
      // The same statements without the program's row counter.
      const TableStructure current = ReadTableStructure(connection, plan.newName);
      const QString copy = AlterText::Copy(plan);
      QStringList statements{QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("BEGIN IMMEDIATE"),
                             AlterText::CreateTemp(plan, current),
                             copy, QStringLiteral("DROP TABLE t"),
                             QStringLiteral("ALTER TABLE %1 RENAME TO t").arg(plan.tempName)};
      // Dropping t took its indexes along. They are made again after the rename, when the name t
      // belongs to the rebuilt table.
      statements += AlterText::CreateIndexes(plan, current);
      statements += {QStringLiteral("PRAGMA foreign_key_check"), QStringLiteral("SELECT count(*) FROM t"),
                     QStringLiteral("COMMIT")};
      shellScript = statements.join(QStringLiteral(";\n")) + QLatin1Char(';');
    }
    // Declared after the connection and the plan, so it is destroyed before them: its work holds
    // references to both.
    SqlJob job;
    const measure::LoopWatch watch = measure::WatchLoop(
        [&] {
          job.Start(connection, [&] { AlterRun::Run(connection, plan, job.Progress()); },
                    [](std::exception_ptr failure, bool) {
                      if (!failure) return;
                      try {
                        std::rethrow_exception(failure);
                      } catch (const std::exception& error) {
                        std::fprintf(stderr, "alter: %s\n", error.what());
                      }
                    });
        },
        [&job] { return job.Running(); });
    times.push_back(watch.durationMs);
    stalls.push_back(watch.longestGapMs);
  }

  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  std::vector<double> shellTimes;
  for (int run = 0; run < kRuns && !shell.isEmpty(); ++run) {
    QFile::remove(target);
    QFile::copy(millionRowPath, target);
    // One run per call keeps the file copying above out of the measured time.
    shellTimes.push_back(measure::MedianMs(1, [&] {
      QProcess process;
      process.setStandardOutputFile(QProcess::nullDevice());
      process.start(shell, {target, shellScript});
      process.waitForFinished(-1);
    }));
  }
  measure::Print("alter_rebuild_1m_ms", measure::Median(times));
  if (!shellTimes.empty()) measure::Print("alter_rebuild_1m_shell_ms", measure::Median(shellTimes));
  // The worst stall of the runs, not the median, so that a single long one is not hidden.
  measure::Print("ui_stall_alter_ms", *std::max_element(stalls.begin(), stalls.end()));
}
