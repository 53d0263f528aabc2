/*
 * Runs two measurements on the SQL page, each in a program started for it and closed with it. The
 * first fills the run history, shows the page and opens its pane, and only then times searches up
 * to their repaint. The second runs ten SELECTs as one text and takes the duration and the longest
 * stall from the event loop.
 */
#include "bench/WorkbenchBench.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "app/MainWindow.h"
#include "bench/BenchApp.h"
#include "bench/Measure.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/store/RunHistory.h"
#include "kit/grid/StringGrid.h"
#include "views/SqlHistoryPane.h"
#include "views/SqlWorkspace.h"

namespace {
constexpr int kRuns = 3;

// 10 000 runs of texts of a few hundred characters on a few databases.
void FillHistory(DataModule& dm, RunHistory& history) {
  const QStringList tables = {"orders", "customers", "goods", "stock", "staff"};
  SqlConnection& store = dm.SettingsConnection();
  // Writes made through this connection until the COMMIT form one transaction, so SQLite does not
  // have to sync the file for each of them.
  store.ExecuteDirect(QStringLiteral("BEGIN"));
  const QDateTime start = QDateTime::currentDateTime().addDays(-100);
  for (int run = 0; run < RunHistory::kMaxRuns; ++run) {
    const QString table = tables.at(run % tables.size());
    const QString text = QStringLiteral("SELECT id, name, price, amount, note FROM %1 WHERE id > %2 AND name LIKE '%%3%' "
                                        "ORDER BY price DESC, id LIMIT 100 -- run %4")
                             .arg(table)
                             .arg(run * 7)
                             .arg(run % 97)
                             .arg(run) +
                         QString(200, QLatin1Char(' '));
    // The runs lie a minute apart from a start 100 days back, so 10 000 of them cover about 7 days
    // and none lies in the future. Run 6, for example, goes to db2 (6 % 4) and the table customers
    // (6 % 5 = 1).
    const qint64 id = history.Begin(text, QStringLiteral("/data/db%1.db").arg(run % 4), QStringLiteral("db%1").arg(run % 4),
                                    start.addSecs(run * 60));
    history.End(id, run % 500, run % 1000, 0, run % 10 != 0, run % 10 != 0 ? QString() : QStringLiteral("no such column"));
  }
  store.ExecuteDirect(QStringLiteral("COMMIT"));
}

void MeasureHistorySearch(const QString& path) {
  BenchApp bench(path);
  SqlWorkspace& workspace = bench.Workspace();
  FillHistory(*bench.app.dm, workspace.History());
  MainWindow& window = *bench.app.window;
  window.show();
  window.tbcContent->setCurrentWidget(window.PageOf(QStringLiteral("tbtmSQL")));
  workspace.sbtnSQLHistoryClick();
  QApplication::processEvents();
  SqlHistoryPane& pane = *workspace.laySQLHistory;
  // From the search typed to the runs found listed and painted.
  const QStringList searches = {"orders", "db2 staff", "LIKE '%42%'", "customers", "no match at all"};
  // Each search is timed once, so the median is taken over five different texts, one of which
  // occurs in no stored run.
  std::vector<double> times;
  for (const QString& search : searches)
    times.push_back(measure::MedianMs(1, [&] {
      pane.edtHistorySearch->setText(search);
      pane.strgSQLHistory->viewport()->repaint();
    }));
  pane.edtHistorySearch->clear();
  const double all = measure::MedianMs(kRuns, [&] {
    pane.Refresh();
    pane.strgSQLHistory->viewport()->repaint();
  });
  measure::Print("history_runs", pane.strgSQLHistory->RowCount());
  measure::Print("history_search_10000_ms", measure::Median(times));
  measure::Print("history_list_all_10000_ms", all);
}

void MeasureMultipleResults(const QString& path) {
  BenchApp bench(path);
  bench.app.window->show();
  QStringList selects;
  // Part 0 takes the ids 1 to 100000 and part 9 the ids 900001 to 1000000, so the ranges cover the
  // million rows without overlap.
  for (int part = 0; part < 10; ++part)
    selects.append(QStringLiteral("SELECT * FROM t WHERE id > %1 AND id <= %2").arg(part * 100000).arg((part + 1) * 100000));
  std::vector<double> times, stalls;
  for (int run = 0; run < kRuns; ++run) {
    const measure::LoopWatch watch = bench.RunSql(selects.join(QStringLiteral(";\n")));
    times.push_back(watch.durationMs);
    stalls.push_back(watch.longestGapMs);
  }
  const SqlWorkspace& workspace = bench.Workspace();
  // Checks what the last run left: a tab for each SELECT and 100 000 rows in the grid in front. A
  // mismatch goes to the error stream, and the figures are still printed.
  if (workspace.tbcSQLResults->count() != 10 || workspace.ResultGrid().RowCount() != 100000)
    std::fprintf(stderr, "multi_result: %d tabs, %d rows in front\n", workspace.tbcSQLResults->count(),
                 workspace.ResultGrid().RowCount());
  measure::Print("multi_result_10x100000_ms", measure::Median(times));
  measure::Print("ui_stall_multi_result_ms", *std::max_element(stalls.begin(), stalls.end()));
}
}  // namespace

void MeasureWorkbench(const QString& millionRowPath) {
  MeasureHistorySearch(millionRowPath);
  MeasureMultipleResults(millionRowPath);
}
