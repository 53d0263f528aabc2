#include "bench/BenchData.h"

#include <QDir>
#include <QFile>

#include "data/SqlConnection.h"
#include "data/udmFMX.h"

namespace benchdata {

QString MillionRowDatabase() {
  QDir().mkpath(QStringLiteral(TABULON_BENCH_DATA_DIR));
  const QString path = QDir(QStringLiteral(TABULON_BENCH_DATA_DIR)).filePath(QStringLiteral("million.db"));
  const QString ready = path + QStringLiteral(".ready");
  if (QFile::exists(path) && QFile::exists(ready)) return path;
  QFile::remove(path);
  SqlConnection connection;
  TdmFMX::ConfigureConnection(&connection, false);
  connection.SetDatabase(path);
  connection.ExecuteDirect(QStringLiteral(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, code TEXT, description TEXT, quantity INTEGER, "
      "price REAL, day TEXT, note TEXT, tag BLOB);"
      "BEGIN;"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
      "INSERT INTO t SELECT i, printf('C-%010d', i), "
      "printf('Item %08d %s', i, substr(hex(randomblob(26)), 1, 47)), "
      "abs(random()) % 100000, round(abs(random()) % 1000000 / 100.0, 2), "
      "date('2000-01-01', '+' || (i % 9000) || ' days'), "
      "CASE WHEN i % 5 = 0 THEN NULL ELSE printf('note %d', i) END, randomblob(16) FROM n;"
      "COMMIT;").arg(kMillionRows));
  QFile marker(ready);
  marker.open(QIODevice::WriteOnly);
  return path;
}

}  // namespace benchdata
