// Benchmark of the program's hot paths on a table of a million rows. Each
// figure is the median of three runs; "floor" is the bare SQLite read that
// the program's path is compared with.
#include <sqlite3.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/StructureTree.h"
#include "bench/BenchData.h"
#include "bench/Measure.h"
#include "data/DataModule.h"
#include "data/SqlConnection.h"
#include "data/SqlQuery.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/QueryCount.h"
#include "kit/grid/StringGrid.h"
#include "kit/text/HexDumpView.h"
#include "kit/text/LongTextView.h"
#include "kit/text/SqlEditor.h"
#include "views/FillGrid.h"
#include "views/RecordsView.h"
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

// Messages of the program go to the error stream; questions answer No.
class QuietPrompts : public IUiPrompts {
 public:
  void ShowMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  void Confirm(const QString&, const std::function<void()>&) override {}
  QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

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

// "SELECT * FROM t" on the million-row table, run through the SQL workspace.
void MeasureSqlSelect(const QString& path) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  ApplicationParts app = StartApplication(std::make_unique<QuietPrompts>());
  app.dm->SettingsQuery().SetSQL(QStringLiteral("INSERT INTO DBPath (DBPathName) VALUES (:D)"));
  app.dm->SettingsQuery().BindValue(QStringLiteral(":D"), path);
  app.dm->SettingsQuery().Execute();
  app.window->Structure().AddDatabaseToTree(path);
  auto* tree = app.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
  tree->setCurrentItem(tree->topLevelItem(0));
  SqlWorkspace& workspace = *app.window->F_SQLText;
  workspace.mmoSQLText->setPlainText(QStringLiteral("SELECT * FROM t"));
  const double selectMs = measure::MedianMs(kRuns, [&] {
    tree->setCurrentItem(tree->topLevelItem(0));
    workspace.sbtnRunSQLClick();
  });
  measure::Print("sql_select_1m_ms", selectMs);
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
  const double refreshAll = measure::MedianMs(kRuns, [&] {
    view.RefreshTableRecords();
    refreshed();
  });
  view.flFieldList->SetValue(QStringLiteral("description"));
  view.fvFilterValue->SetValue(QStringLiteral("item 0000"));
  const double filter = measure::MedianMs(kRuns, [&] {
    view.RefreshTableRecords();
    refreshed();
  });
  measure::Print("refresh_100_ms", refresh100);
  measure::Print("refresh_all_ms", refreshAll);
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

double GridTextMb(const StringGrid& grid) {
  double bytes = 0;
  for (int c = 0; c < grid.ColumnCount(); ++c) bytes += grid.ColumnCells(c).TextBytes();
  return bytes / (1024.0 * 1024.0);
}
}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString path = benchdata::MillionRowDatabase();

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
  MeasureSqlSelect(path);
  MeasureTableRecords(path);
  MeasureLongText();
  return 0;
}
