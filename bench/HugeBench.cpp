#include "bench/HugeBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/StructureTree.h"
#include "bench/Measure.h"
#include "bench/QuietPrompts.h"
#include "data/IUiPrompts.h"
#include "kit/controls/QueryCount.h"
#include "kit/grid/StringGrid.h"
#include "views/PagedRecords.h"
#include "views/RecordsView.h"
#include "views/TreeNodes.h"

namespace {
constexpr int kScrollRows = 1000000;
constexpr int kScrollStep = 1000;

// The last row in view has been read: the screen shows its rows.
bool ScreenRead(RecordsView& view) {
  StringGrid& grid = *view.strgTableRecords;
  const int last = grid.rowAt(grid.viewport()->height() - 1);
  const int row = last < 0 ? grid.RowCount() - 1 : last;
  return view.Paged() && view.Paged()->Pages().HoldsRow(row);
}

// Moves the scroll bar as a drag does and waits for the rows there,
// painted; answers what the loop went through.
measure::LoopWatch DragTo(RecordsView& view, int value) {
  StringGrid& grid = *view.strgTableRecords;
  return measure::WatchLoop(
      [&grid, value] {
        grid.verticalScrollBar()->setValue(value);
        grid.viewport()->repaint();
      },
      [&view, &grid] {
        if (!ScreenRead(view)) return true;
        grid.viewport()->repaint();
        return false;
      });
}

double ShellCount(const QString& path) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty()) return -1;
  return measure::MedianMs(3, [&] {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(shell, {path, QStringLiteral("SELECT count(*) FROM t")});
    process.waitForFinished(-1);
  });
}
}  // namespace

void MeasureHugeTable(const QString& tenMillionRowPath) {
  // The shell counts first: its runs bring the file into the system's
  // cache, so the program's count is measured on a warm file as the
  // shell's is.
  const double shellCount = ShellCount(tenMillionRowPath);
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  ApplicationParts app = StartApplication(std::make_unique<QuietPrompts>());
  app.window->resize(1400, 900);
  app.window->show();
  app.window->Structure().AddDatabaseToTree(tenMillionRowPath);
  auto* tree = app.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
  QTreeWidgetItem* table = TreeNodes::FindNodeByName(tree->topLevelItem(0), QStringLiteral("t"), 0);
  RecordsView& view = *app.window->F_TableRecords;
  view.qcQueryCount->SetValueIndex(7);  // "全部"
  // The table selected with its records page in front, as a click on the
  // page's tab brings it; then read again as the refresh button does.
  tree->setCurrentItem(table);
  auto* tabs = app.window->findChild<QTabWidget*>(QStringLiteral("tbcContent"));
  tabs->setCurrentWidget(app.window->PageOf(QStringLiteral("tbtmTable")));
  while (view.Refreshing() || !view.Paged()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

  double stall = 0;
  const measure::LoopWatch first = measure::WatchLoop([&view] { view.RefreshTableRecords(); },
                                                      [&view] {
                                                        if (view.Refreshing() || !ScreenRead(view)) return true;
                                                        view.strgTableRecords->viewport()->repaint();
                                                        return false;
                                                      });
  stall = std::max(stall, first.longestGapMs);
  // The count goes on from the selection; its time counts from there, to
  // the count in the tip, then to the scroll bar over every row (the grid
  // grows to them a slice a turn).
  const measure::LoopWatch count =
      measure::WatchLoop([] {}, [&view] { return !view.Paged() || !view.Paged()->Counted(); });
  const measure::LoopWatch scrollable = measure::WatchLoop(
      [] {}, [&view] { return view.strgTableRecords->RowCount() < view.Paged()->KnownRows(); });
  stall = std::max({stall, count.longestGapMs, scrollable.longestGapMs});
  const qint64 rows = view.Paged() ? view.Paged()->KnownRows() : 0;
  QScrollBar& bar = *view.strgTableRecords->verticalScrollBar();
  const measure::LoopWatch end = DragTo(view, bar.maximum());
  const measure::LoopWatch middle = DragTo(view, bar.maximum() / 2);
  stall = std::max({stall, end.longestGapMs, middle.longestGapMs});
  // Once the rows are placed (a few seconds after the count), a drag
  // anywhere reads its page after the nearest anchor.
  QElapsedTimer idle;
  idle.start();
  const measure::LoopWatch settle = measure::WatchLoop([] {}, [&idle] { return idle.elapsed() < 4000; });
  stall = std::max(stall, settle.longestGapMs);
  const measure::LoopWatch quarter = DragTo(view, bar.maximum() / 4);
  stall = std::max(stall, quarter.longestGapMs);

  // Paging down through a million rows from the middle, a step at a time.
  double peak = 0;
  const int from = bar.value();
  for (int step = 0; step < kScrollRows / kScrollStep; ++step) {
    const measure::LoopWatch moved = DragTo(view, from + (step + 1) * kScrollStep);
    peak = std::max(peak, moved.peakResidentMb);
    stall = std::max(stall, moved.longestGapMs);
  }

  measure::Print("huge_rows", static_cast<double>(rows));
  measure::Print("huge_first_rows_ms", first.durationMs);
  measure::Print("huge_count_ms", first.durationMs + count.durationMs);
  measure::Print("huge_count_shell_ms", shellCount);
  measure::Print("huge_all_rows_scrollable_ms", first.durationMs + count.durationMs + scrollable.durationMs);
  measure::Print("huge_end_rows_ms", end.durationMs);
  measure::Print("huge_middle_rows_ms", middle.durationMs);
  measure::Print("huge_quarter_rows_placed_ms", quarter.durationMs);
  measure::Print("huge_scroll_all_peak_rss_mb", peak);
  measure::Print("ui_stall_huge_ms", stall);
}
