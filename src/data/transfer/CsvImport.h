#pragma once
// CSV rows into a table: the columns' types found in a first pass over the
// file, then every row inserted in one transaction through one prepared
// statement, all or nothing.
#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <functional>
#include <vector>

#include "data/transfer/CsvSource.h"

class SqlConnection;

enum class ColumnType { Integer, Real, Text };

struct ImportPlan {
  QString path;
  CsvFormat format;
  QString table;
  bool createTable = false;
  // A new table's columns, in the table's order.
  QStringList names;
  std::vector<ColumnType> types;
  // Per file column: the index of the table column it goes to (in `names`
  // for a new table, in TableColumns for an existing one), -1 = skipped.
  // Its size is the number of fields a line must hold. Empty for a new
  // table: every file column to the column at its position.
  std::vector<int> mapping;
  // Empty fields are NULL unless this.
  bool emptyAsText = false;
  // Short lines filled with NULL, long ones cut; else a ragged line stops
  // the import.
  bool fillRagged = false;
};

// A failure of the import naming the file's line (0 when it belongs to no
// line: the file cannot be read, the commit fails); `message` is the whole
// text for the user, the line included.
struct ImportError : std::exception {
  ImportError(qint64 line, QString message);
  const char* what() const noexcept override { return FUtf8.constData(); }
  qint64 line;
  QString message;

 private:
  QByteArray FUtf8;
};

namespace CsvImport {
// First pass over the whole file, the header line left out: INTEGER when
// every value is a whole number without leading zeros that fits in 64
// bits, REAL when every value is a number (a whole number too long for 64
// bits stays TEXT, as do codes with leading zeros), TEXT otherwise; empty
// fields do not count, a column without values is TEXT. One type per
// column of the first line. `progress` holds the bytes of the file read;
// `stopped` (when given) is asked now and then, and a true answer throws
// the engine's SqlError for an interrupt.
std::vector<ColumnType> DetectColumnTypes(const QString& path, const CsvFormat& format, std::atomic<qint64>& progress,
                                          const std::function<bool()>& stopped = {});

// The columns of an existing table that rows can be written to, in order
// (generated columns left out).
QStringList TableColumns(SqlConnection& connection, const QString& table);
// Per file column, the table column it goes to: the one of the same name
// when `byName`, else the one at the same position; -1 when none.
std::vector<int> MatchColumns(const QStringList& fileNames, const QStringList& tableColumns, bool byName);

// Runs inside a job's work: one transaction, one prepared statement, the
// table created first when asked (its columns with their types). Into a
// new table, fields of INTEGER and REAL columns are bound as numbers when
// they read as numbers, anything else as text; into an existing table every
// field is bound as text (the column's affinity decides, as in the sqlite3
// shell's import). A
// ragged line, a constraint failure, a lock or the disk throw ImportError
// naming the line after rolling back; a stop (the connection interrupted)
// throws the engine's SqlError after rolling back. `progress` holds the
// bytes of the file read. Answers the rows inserted.
qint64 Import(SqlConnection& connection, const ImportPlan& plan, std::atomic<qint64>& progress);
}  // namespace CsvImport
