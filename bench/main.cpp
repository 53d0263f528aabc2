// Benchmark of the program's hot paths on a table of a million rows. Each
// figure is the median of three runs; "floor" is the bare SQLite read that
// the program's path is compared with.
#include <sqlite3.h>

#include <QApplication>

#include "bench/BenchData.h"
#include "bench/Measure.h"
#include "data/FillGrid.h"
#include "data/SqlConnection.h"
#include "data/SqlQuery.h"
#include "data/udmFMX.h"
#include "kit/StringGrid.h"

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

double GridTextMb(const TStringGrid& grid) {
  double bytes = 0;
  for (int c = 0; c < grid.ColumnCount(); ++c) bytes += grid.ColumnCells(c).TextBytes();
  return bytes / (1024.0 * 1024.0);
}
}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString path = benchdata::MillionRowDatabase();

  TdmFMX dm;
  dm.CreateDataComponents();
  SqlConnection connection;
  TdmFMX::ConfigureConnection(&connection, false);
  connection.SetDatabase(path);
  connection.Open();

  const double floorMs = measure::MedianMs(kRuns, [&] { ReadFloor(connection); });

  // The program's path: the records query opens the table, the grid fill copies it.
  SqlQuery& records = dm.RecordsQuery();
  records.SetConnection(&connection);
  TStringGrid grid;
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
  return 0;
}
