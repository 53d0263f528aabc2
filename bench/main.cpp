// Benchmark of the program's hot paths on a table of a million rows. Each
// figure is the median of three runs; "floor" is the bare SQLite read that
// the program's path is compared with.
#include <sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/StructureTree.h"
#include "bench/BenchApp.h"
#include "bench/BenchData.h"
#include "bench/CompletionBench.h"
#include "bench/EditBench.h"
#include "bench/AlterBench.h"
#include "bench/ImportBench.h"
#include "bench/ExportBench.h"
#include "bench/HugeBench.h"
#include "bench/WorkbenchBench.h"
#include "bench/Measure.h"
#include "bench/QuietPrompts.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/QueryCount.h"
#include "kit/grid/StringGrid.h"
#include "kit/text/HexDumpView.h"
#include "kit/text/LongTextView.h"
#include "kit/text/SqlEditor.h"
#include "views/DatabaseParamsView.h"
#include "views/FillGrid.h"
#include "views/PagedRecords.h"
#include "views/RecordsView.h"
#include "views/SchemaView.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
constexpr int kRuns = 3;

// Steps through every row reading each column as text, and nothing else.
void ReadFloor(SqlConnection& connection) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(connection.Handle(), "SELECT * FROM t", -1, &stmt, nullptr);
  const int columns = sqlite3_column_count(stmt);
  std::size_t bytes = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    for (int c = 0; c < columns; ++c) {
      sqlite3_column_text(stmt, c);
      bytes += sqlite3_column_bytes(stmt, c);
    }
  sqlite3_finalize(stmt);
  if (bytes == 0) std::fprintf(stderr, "empty table\n");
}

// The tree fill of ten registered databases of 1 000 tables and 50 views,
// and the routing of a selected database node.
void MeasureStartUp() {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  ApplicationParts app = StartApplication(std::make_unique<QuietPrompts>());
  DataModule& dm = *app.dm;
  for (const QString& path : benchdata::TenCatalogueDatabases()) {
    dm.SettingsQuery().SetSQL(QStringLiteral("INSERT INTO DBPath (DBPathName) VALUES (:D)"));
    dm.SettingsQuery().BindValue(QStringLiteral(":D"), path);
    dm.SettingsQuery().Execute();
  }
  auto* tree = app.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
  const double fillMs = measure::MedianMs(kRuns, [&] {
    dm.RecordsQuery().SetConnection(&dm.SpareConnection());
    tree->clear();
    app.window->Structure().Fill_DBStructureToTreeview(nullptr);
  });
  int next = 0;
  const double selectMs = measure::MedianMs(kRuns, [&] { tree->setCurrentItem(tree->topLevelItem(next++ % 10)); });
  measure::Print("startup_databases", tree->topLevelItemCount());
  measure::Print("startup_fill_ms", fillMs);
  measure::Print("select_db_node_ms", selectMs);
}

// Selecting a database node of 1 000 tables and 50 views while the page of
// the parameters report, then the schema page, is in front: the routing
// with the page's text built. Between two runs a table is selected.
void MeasureInformationPages() {
  BenchApp bench(benchdata::TenCatalogueDatabases().first());
  MainWindow& window = *bench.app.window;
  window.show();
  QTreeWidgetItem* database = bench.tree->topLevelItem(0);
  QTreeWidgetItem* table = TreeNodes::FindNodeByName(database, QStringLiteral("table_0500"), 0);
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tbcContent"));
  const struct {
    const char* line;
    const char* page;
    QPlainTextEdit* text;
  } pages[] = {{"db_node_reports_ms", "tbtmDBParams", window.F_DBParams->mmoOtherParams},
               {"schema_view_ms", "tbtmSchema", window.F_DBSchema->mmoDBSchema}};
  for (const auto& page : pages) {
    tabs->setCurrentWidget(window.PageOf(QLatin1String(page.page)));
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
      bench.tree->setCurrentItem(table);
      times.push_back(measure::MedianMs(1, [&] { bench.tree->setCurrentItem(database); }));
      if (page.text->document()->characterCount() < 100000) std::fprintf(stderr, "%s: the text is missing\n", page.line);
    }
    measure::Print(page.line, measure::Median(times));
  }
}

// "SELECT * FROM t" on the million-row table, run through the SQL workspace:
// the time to the installed result, the window's longest stall meanwhile,
// and the time a stop takes when the run is under way.
void MeasureSqlSelect(const QString& path) {
  BenchApp bench(path);
  std::vector<double> times, stalls;
  for (int run = 0; run < kRuns; ++run) {
    const measure::LoopWatch watch = bench.RunSql(QStringLiteral("SELECT * FROM t"));
    times.push_back(watch.durationMs);
    stalls.push_back(watch.longestGapMs);
  }
  measure::Print("sql_select_1m_ms", measure::Median(times));
  measure::Print("ui_stall_sql_ms", *std::max_element(stalls.begin(), stalls.end()));

  SqlWorkspace& workspace = bench.Workspace();
  std::vector<double> stops;
  for (int run = 0; run < kRuns; ++run) {
    double stopMs = 0;
    workspace.mmoSQLText->setPlainText(QStringLiteral("SELECT * FROM t"));
    measure::WatchLoop(
        [&] {
          workspace.sbtnRunSQLClick();
          QTimer::singleShot(300, &workspace, [&] {
            QElapsedTimer clock;
            clock.start();
            workspace.sbtnRunSQLClick();  // the button stops the run
            QCoreApplication::processEvents();
            stopMs = clock.nsecsElapsed() / 1e6;
          });
        },
        [&] { return workspace.Running() || stopMs == 0; });
    stops.push_back(stopMs);
  }
  measure::Print("stop_ms", measure::Median(stops));
}

// A text of 5 000 one-row INSERT statements run in the SQL workspace, next
// to the sqlite3 shell running the same text inside BEGIN/COMMIT.
void MeasureInserts() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("inserts.db"));
  const QString table = QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);");
  QString text;
  for (int i = 1; i <= 5000; ++i)
    text += QStringLiteral("INSERT INTO items (name, qty) VALUES ('item %1', %2);\n").arg(i).arg(i % 97);
  std::vector<double> times, stalls;
  {
    SqlConnection connection;
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(path);
    connection.ExecuteDirect(table);
  }
  BenchApp bench(path);
  for (int run = 0; run < kRuns; ++run) {
    const measure::LoopWatch watch = bench.RunSql(text);
    times.push_back(watch.durationMs);
    stalls.push_back(watch.longestGapMs);
  }
  measure::Print("inserts_5000_ms", measure::Median(times));
  measure::Print("ui_stall_inserts_ms", *std::max_element(stalls.begin(), stalls.end()));
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty()) return;
  const QString shellPath = folder.filePath(QStringLiteral("shell.db"));
  std::vector<double> shellTimes;
  for (int run = 0; run < kRuns; ++run) {
    QFile::remove(shellPath);
    QProcess make;
    make.start(shell, {shellPath, table});
    make.waitForFinished(-1);
    shellTimes.push_back(measure::MedianMs(1, [&] {
      QProcess process;
      process.setStandardOutputFile(QProcess::nullDevice());
      process.start(shell, {shellPath});
      process.waitForStarted(-1);
      process.write(("BEGIN;\n" + text + "COMMIT;\n").toUtf8());
      process.closeWriteChannel();
      process.waitForFinished(-1);
    }));
  }
  const double shellMs = measure::Median(shellTimes);
  measure::Print("inserts_5000_shell_ms", shellMs);
}

// The records view on the million-row table: the default 100 records (with
// the fields page), "全部", and a filter that scans every row and keeps about
// 1 %, next to the sqlite3 shell running the same filter statement.
void MeasureTableRecords(const QString& path) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  ApplicationParts app = StartApplication(std::make_unique<QuietPrompts>());
  app.window->Structure().AddDatabaseToTree(path);
  auto* tree = app.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
  QTreeWidgetItem* database = tree->topLevelItem(0);
  QTreeWidgetItem* table = TreeNodes::FindNodeByName(database, QStringLiteral("t"), 0);
  RecordsView& view = *app.window->F_TableRecords;
  // The records are read off the window's thread: a refresh ends when the
  // window has installed them.
  auto refreshed = [&view] {
    while (view.Refreshing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  };
  const double refresh100 = measure::MedianMs(kRuns, [&] {
    tree->setCurrentItem(database);
    tree->setCurrentItem(table);
    refreshed();
  });
  view.qcQueryCount->SetValueIndex(7);
  // "全部" read from an empty grid, then read again at once: the second
  // read must not hold the first one's rows meanwhile.
  auto readAll = [&view] {
    return measure::WatchLoop([&view] { view.RefreshTableRecords(); }, [&view] { return view.Refreshing(); });
  };
  view.ClearRecords();
  const measure::LoopWatch first = readAll();
  const measure::LoopWatch second = readAll();
  std::vector<double> allTimes{first.durationMs, second.durationMs};
  for (int run = 2; run < kRuns; ++run) allTimes.push_back(readAll().durationMs);
  const double refreshAll = measure::Median(allTimes);
  view.flFieldList->SetValue(QStringLiteral("description"));
  view.fvFilterValue->SetValue(QStringLiteral("item 0000"));
  const double filter = measure::MedianMs(kRuns, [&] {
    view.RefreshTableRecords();
    refreshed();
  });
  measure::Print("refresh_100_ms", refresh100);
  measure::Print("refresh_all_ms", refreshAll);
  measure::Print("ui_stall_all_ms", std::max(first.longestGapMs, second.longestGapMs));
  measure::Print("all_peak_rss_mb", first.peakResidentMb);
  measure::Print("refill_peak_rss_mb", second.peakResidentMb);
  while (view.Paged() && view.Paged()->Counting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  measure::Print("filter_rows", view.strgTableRecords->RowCount());
  measure::Print("filter_ms", filter);
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty()) return;
  const double shellMs = measure::MedianMs(kRuns, [&] {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(shell, {path, QStringLiteral("SELECT * FROM \"t\" WHERE TRIM(LOWER(\"description\")) LIKE "
                                               "'%item 0000%' ESCAPE '\\' ORDER BY \"description\" ASC")});
    process.waitForFinished(-1);
  });
  measure::Print("filter_sqlite3_shell_ms", shellMs);
  measure::Print("filter_ratio", filter / shellMs);
}

// Three times over a shown view: `set` putting a value in, the first paint
// (pending events, then rendering the view), and the same after `toEnd`
// moves to the end.
void MeasureViewer(const QByteArray& name, QWidget& view, const std::function<void()>& set,
                   const std::function<void()>& toEnd) {
  std::vector<double> setMs, paint, endPaint;
  for (int run = 0; run < kRuns; ++run) {
    setMs.push_back(measure::MedianMs(1, set));
    paint.push_back(measure::MedianMs(1, [&] {
      QCoreApplication::processEvents();
      view.grab();
    }));
    endPaint.push_back(measure::MedianMs(1, [&] {
      toEnd();
      QCoreApplication::processEvents();
      view.grab();
    }));
  }
  measure::Print((name + "_set_ms").constData(), measure::Median(setMs));
  measure::Print((name + "_paint_ms").constData(), measure::Median(paint));
  measure::Print((name + "_end_paint_ms").constData(), measure::Median(endPaint));
}

// The field content viewer on values of 10 MiB: its text area on one line
// without a break and on lines of 80 characters, its bytes view on a BLOB,
// and copying all of that BLOB's dump.
void MeasureLongText() {
  constexpr int kLength = 10 * 1024 * 1024;
  QString oneLine(kLength, Qt::Uninitialized);
  for (int i = 0; i < kLength; ++i) oneLine[i] = QChar(u'0' + i % 10);
  const QString shortLines = (QString(79, u'x') + u'\n').repeated(kLength / 80);
  QByteArray blob(kLength, Qt::Uninitialized);
  for (int i = 0; i < kLength; ++i) blob[i] = static_cast<char>(i * 7);

  LongTextView text;
  text.resize(760, 480);
  text.show();
  const auto toTextEnd = [&text] { text.moveCursor(QTextCursor::End); };
  MeasureViewer("long_line", text, [&] { text.SetContent(oneLine); }, toTextEnd);
  MeasureViewer("short_lines", text, [&] { text.SetContent(shortLines); }, toTextEnd);
  text.hide();

  HexDumpView bytes;
  bytes.resize(760, 480);
  bytes.show();
  MeasureViewer("blob_view", bytes, [&] { bytes.SetBytes(blob); }, [&bytes] { bytes.scrollToBottom(); });
  measure::Print("blob_copy_all_ms", measure::MedianMs(kRuns, [&bytes] {
    bytes.selectAll();
    const QKeyCombination key = QKeySequence(QKeySequence::Copy)[0];
    QKeyEvent copy(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QCoreApplication::sendEvent(&bytes, &copy);
  }));
}

// The SQL editor and a line of a dump of 1 MiB without a line break, on the
// window's thread, each up to the next paint: pasting it into an empty
// editor, scrolling to its middle, and typing a character at its end.
void MeasurePastedLine() {
  QString line = QStringLiteral("INSERT INTO t VALUES ");
  for (int i = 0; line.size() < 1024 * 1024; ++i) line += QStringLiteral("(%1, 'name %1', %2.5),").arg(i).arg(i * 3);
  QApplication::clipboard()->setText(line);
  SqlEditor editor;
  editor.resize(760, 480);
  editor.show();
  editor.setFocus();
  const auto painted = [&editor] {
    QCoreApplication::processEvents();
    editor.grab();
  };
  painted();
  std::vector<double> paste, scroll, type;
  for (int run = 0; run < kRuns; ++run) {
    editor.clear();
    painted();
    paste.push_back(measure::MedianMs(1, [&] {
      measure::PressKey(editor, QKeySequence::Paste);
      painted();
    }));
    scroll.push_back(measure::MedianMs(1, [&] {
      editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
      painted();
    }));
    measure::PressKey(editor, QKeySequence::MoveToEndOfDocument);
    painted();
    type.push_back(measure::MedianMs(1, [&] {
      measure::PressKey(editor, QKeySequence(Qt::Key_X), QStringLiteral("x"));
      painted();
    }));
  }
  measure::Print("paste_1mb_line_ms", measure::Median(paste));
  measure::Print("paste_1mb_line_scroll_ms", measure::Median(scroll));
  measure::Print("paste_1mb_line_type_ms", measure::Median(type));
}

double GridTextMb(const StringGrid& grid) {
  double bytes = 0;
  for (int c = 0; c < grid.ColumnCount(); ++c) bytes += grid.ColumnCells(c).TextBytes();
  return bytes / (1024.0 * 1024.0);
}
}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // "tabulon_bench completion" measures the SQL editor's completion alone
  // (it needs no table of a million rows).
  if (argc > 1 && qstrcmp(argv[1], "completion") == 0) {
    MeasureCompletion(benchdata::TenCatalogueDatabases().first());
    return 0;
  }
  const QString path = benchdata::MillionRowDatabase();
  // "tabulon_bench edit" measures the editing of the grid alone.
  if (argc > 1 && qstrcmp(argv[1], "edit") == 0) {
    MeasureEditing(path);
    return 0;
  }
  // "tabulon_bench import" measures the CSV import alone.
  if (argc > 1 && qstrcmp(argv[1], "import") == 0) {
    MeasureImport(path);
    return 0;
  }
  // "tabulon_bench alter" measures the change of a table alone.
  if (argc > 1 && qstrcmp(argv[1], "alter") == 0) {
    MeasureAlter(path);
    return 0;
  }
  // "tabulon_bench huge" measures browsing the 10 000 000-row table alone.
  if (argc > 1 && qstrcmp(argv[1], "huge") == 0) {
    MeasureHugeTable(benchdata::TenMillionRowDatabase());
    return 0;
  }
  // "tabulon_bench workbench" measures the SQL page's history and results alone.
  if (argc > 1 && qstrcmp(argv[1], "workbench") == 0) {
    MeasureWorkbench(path);
    return 0;
  }
  // "tabulon_bench export" measures the data export alone.
  if (argc > 1 && qstrcmp(argv[1], "export") == 0) {
    MeasureExport(path);
    return 0;
  }

  DataModule dm;
  dm.CreateDataComponents();
  SqlConnection connection;
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(path);
  connection.Open();

  const double floorMs = measure::MedianMs(kRuns, [&] { ReadFloor(connection); });

  // The program's path: the records query opens the table, the grid fill copies it.
  SqlQuery& records = dm.RecordsQuery();
  records.SetConnection(&connection);
  StringGrid grid;
  grid.resize(1200, 600);
  std::vector<double> fillTimes;
  double rssGrowth = 0;
  double textMb = 0;
  int rows = 0;
  for (int run = 0; run < kRuns; ++run) {
    records.Close();
    grid.ClearColumns();
    const double before = measure::ResidentMb();
    fillTimes.push_back(measure::MedianMs(1, [&] {
      records.SetSQL(QStringLiteral("SELECT * FROM t"));
      records.Open();
      QString elapsed;
      rows = FillGridFromQuery(dm, grid, elapsed);
    }));
    if (run == 0) {
      rssGrowth = measure::ResidentMb() - before;
      textMb = GridTextMb(grid);
    }
  }
  const double fillMs = measure::Median(fillTimes);

  measure::Print("fill_rows", rows);
  measure::Print("floor_ms", floorMs);
  measure::Print("fill_ms", fillMs);
  measure::Print("fill_ratio", fillMs / floorMs);
  measure::Print("fill_rss_growth_mb", rssGrowth);
  measure::Print("table_text_mb", textMb);

  records.Close();
  grid.ClearColumns();
  MeasureStartUp();
  MeasureInformationPages();
  MeasureSqlSelect(path);
  MeasureInserts();
  MeasureTableRecords(path);
  MeasureLongText();
  MeasurePastedLine();
  MeasureCompletion(benchdata::TenCatalogueDatabases().first());
  MeasureEditing(path);
  MeasureImport(path);
  MeasureExport(path);
  MeasureAlter(path);
  MeasureWorkbench(path);
  MeasureHugeTable(benchdata::TenMillionRowDatabase());
  return 0;
}
