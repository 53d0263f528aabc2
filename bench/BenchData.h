#pragma once
// The benchmark's database: made once and kept under the build folder.
#include <QStringList>

namespace benchdata {
constexpr int kMillionRows = 1000000;
constexpr int kTenMillionRows = 10000000;
// A table t of 1 000 000 rows × 8 columns: integer primary key, ~12-char
// text, ~60-char text, integer, real, date text, a text that is NULL in
// 20 % of rows, and a 16-byte BLOB. Answers the file's path.
QString MillionRowDatabase();
// The same table with 10 000 000 rows (about 1.4 GB; made in a minute or two).
QString TenMillionRowDatabase();
// Ten databases of 1 000 tables and 50 views each; answers their paths.
QStringList TenCatalogueDatabases();
}  // namespace benchdata
