/*
 * Builds the SQLite files the measurements run on and answers their paths. Each file's data is
 * written inside one transaction, and an empty marker file is put beside it afterwards. A later
 * call that finds both returns the path without opening a database, while a database without its
 * marker counts as half made and is deleted and built again.
 */
#include "bench/BenchData.h"

#include <QDir>
#include <QFile>

#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"

namespace benchdata {

namespace {
// A table t of `rows` rows of the benchmark's 8 columns in the file `name`
// under the data folder, made once.
QString RowsDatabase(const QString& name, int rows) {
  QDir().mkpath(QStringLiteral(TABULON_BENCH_DATA_DIR));
  const QString path = QDir(QStringLiteral(TABULON_BENCH_DATA_DIR)).filePath(name);
  const QString ready = path + QStringLiteral(".ready");
  if (QFile::exists(path) && QFile::exists(ready)) return path;
  QFile::remove(path);
  SqlConnection connection;
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(path);
  // The row count goes in by concatenation: QString::arg would also
  // replace the "%01" inside printf('C-%010d').
  connection.ExecuteDirect(QStringLiteral(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, code TEXT, description TEXT, quantity INTEGER, "
      "price REAL, day TEXT, note TEXT, tag BLOB);"
      "BEGIN;"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") + QString::number(rows) + QStringLiteral(") "
      "INSERT INTO t SELECT i, printf('C-%010d', i), "
      "printf('Item %08d %s', i, substr(hex(randomblob(26)), 1, 47)), "
      "abs(random()) % 100000, round(abs(random()) % 1000000 / 100.0, 2), "
      "date('2000-01-01', '+' || (i % 9000) || ' days'), "
      "CASE WHEN i % 5 = 0 THEN NULL ELSE printf('note %d', i) END, randomblob(16) FROM n;"
      "COMMIT;"));
  // Opening for writing is enough to create the marker. It comes last, so a process that ends
  // during the inserts leaves none and the next call starts over.
  QFile marker(ready);
  marker.open(QIODevice::WriteOnly);
  return path;
}
}  // namespace

QString MillionRowDatabase() { return RowsDatabase(QStringLiteral("million-rows.db"), kMillionRows); }

QString TenMillionRowDatabase() { return RowsDatabase(QStringLiteral("ten-million-rows.db"), kTenMillionRows); }

QStringList TenCatalogueDatabases() {
  const QDir folder(QStringLiteral(TABULON_BENCH_DATA_DIR));
  QDir().mkpath(folder.path());
  QStringList paths;
  for (int db = 0; db < 10; ++db) {
    const QString path = folder.filePath(QStringLiteral("catalogue%1.db").arg(db));
    paths.append(path);
    const QString ready = path + QStringLiteral(".ready");
    // Each database has its own marker, so an interrupted set resumes at the first one not
    // finished.
    if (QFile::exists(path) && QFile::exists(ready)) continue;
    QFile::remove(path);
    SqlConnection connection;
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(path);
    QString sql = QStringLiteral("BEGIN;");
    // The numbers are padded to four digits, giving table_0000 to table_0999; arg fills %1 at
    // every place it occurs, so one call names the table and its index.
    for (int table = 0; table < 1000; ++table)
      sql += QStringLiteral("CREATE TABLE table_%1 (id INTEGER PRIMARY KEY, name TEXT, amount REAL);"
                            "CREATE INDEX table_%1_name ON table_%1 (name);").arg(table, 4, 10, QLatin1Char('0'));
    // The views read the first fifty tables, which the text above has created by then: view_0049
    // selects from table_0049.
    for (int view = 0; view < 50; ++view)
      sql += QStringLiteral("CREATE VIEW view_%1 AS SELECT * FROM table_%1;").arg(view, 4, 10, QLatin1Char('0'));
    connection.ExecuteDirect(sql + QStringLiteral("COMMIT;"));
    QFile marker(ready);
    marker.open(QIODevice::WriteOnly);
  }
  return paths;
}

}  // namespace benchdata
