#pragma once
// A statement on a connection with named parameters (:D, :T, ...) that are
// always bound as values, never spliced into the text. Open() runs a
// statement that returns rows and fetches all of them, so the record count
// and the field names are known at once; Execute() runs statements that
// change data and answers the rows they affected.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/CellColumn.h"

class SqlConnection;
struct sqlite3;
struct sqlite3_stmt;

// The fetched rows of a result, one compact column per field. Integers and
// reals hold SQLite's own text form, BLOBs the upper-case hexadecimal of
// their first 256 bytes (with "…" when longer), NULL reads as empty.
struct SqlResult {
  QStringList fieldNames;
  std::vector<CellColumn> columns;
  // Per column: some value begins or ends with a character <= blank.
  std::vector<bool> hasUntrimmed;
  // Per column: some value is a BLOB, so its cells may hold only a preview.
  std::vector<bool> hasBlob;
  int rowCount = 0;
};

// One value as stored: NULL, a BLOB's bytes or the UTF-8 text of anything else.
struct SqlValue {
  bool isNull = true;
  bool isBlob = false;
  QByteArray bytes;
};

class SqlQuery {
 public:
  explicit SqlQuery(SqlConnection* connection = nullptr) : FConnection(connection) {}

  SqlConnection* Connection() const { return FConnection; }
  // Points the query at another connection; closes the current result.
  void SetConnection(SqlConnection* connection);

  const QString& SQL() const { return FSQL; }
  // New text: closes the result and forgets the parameter values.
  void SetSQL(const QString& sql);
  // Value of a named parameter, the name with its colon (":T").
  void BindValue(const QString& name, const QVariant& value);
  // SetSQL, then BindValue for each named value.
  void Prepare(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> values);
  // The values bound so far, by name.
  const std::vector<std::pair<QString, QVariant>>& BoundValues() const { return FParams; }

  // Runs the first statement of the text and fetches every row.
  void Open();
  // A count that Open() keeps at the number of rows fetched so far (for a
  // progress display on another thread); none when null.
  void SetRowCounter(std::atomic<qint64>* counter) { FRowCounter = counter; }
  // Runs every statement of the text in order; answers the rows changed.
  int Execute();
  // Runs every statement of the text in order like Execute(), and keeps the
  // rows of the last statement that returns columns (IsActive() is then
  // true); answers the rows changed.
  int Run();
  // Runs the first statement of the text and answers one field of its first
  // row whole (a NULL value when there is no row); the result is not kept.
  SqlValue FirstRowValue(int field);
  void Close();

  bool IsActive() const { return FActive; }
  int RecordCount() const { return FResult.rowCount; }
  int FieldCount() const { return FResult.fieldNames.size(); }
  const QStringList& FieldNames() const { return FResult.fieldNames; }
  QString Value(int row, int field) const;
  QString Value(int row, const QString& fieldName) const;
  bool IsNull(int row, int field) const;
  const SqlResult& Result() const { return FResult; }
  // Hands the result over and closes the query.
  SqlResult TakeResult();

 private:
  int RunStatements(bool keepRows);

  SqlConnection* FConnection;
  QString FSQL;
  std::vector<std::pair<QString, QVariant>> FParams;
  SqlResult FResult;
  bool FActive = false;
  std::atomic<qint64>* FRowCounter = nullptr;
};

// Closes the query when the scope ends, however it ends (a store's
// statements leave no result open behind them).
struct ClosedAfter {
  SqlQuery& query;
  ~ClosedAfter() { query.Close(); }
};

// One statement prepared once and run many times with other values (the
// rows of an edit's write), finalised once.
class SqlStatement {
 public:
  SqlStatement(SqlConnection& connection, const QString& sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // Parameters count from 1.
  void Bind(int index, const QVariant& value);
  // A text value is bound as text, bytes as a BLOB.
  void Bind(int index, const SqlValue& value);
  // Values bound as they are, without a QVariant (the rows of an import);
  // the text is UTF-8 and copied.
  void BindText(int index, const char* utf8, qsizetype size);
  void BindInteger(int index, qint64 value);
  void BindReal(int index, double value);
  void BindNull(int index);
  // Values bound by name (":D"), as SqlQuery binds them; a name the text
  // does not hold is passed over.
  void Bind(const std::vector<std::pair<QString, QVariant>>& values);
  // Runs on: true while it yields a row; a failure throws the engine's message.
  bool Step();
  // Runs to its end, answers the rows changed and resets.
  int Run();
  // The current row appended to the result (its columns made on first use).
  void AppendRowTo(SqlResult& result) const;
  // Every row still to come, appended to the result; its columns are made
  // even when no row comes. Resets the statement.
  void ReadRowsTo(SqlResult& result);
  QString Text(int column) const;
  // The current row's value as stored: a null QVariant for NULL, qlonglong,
  // double, QString or QByteArray (a BLOB); bound back, it compares equal.
  QVariant Value(int column) const;
  // Ready to run again; the values bound are forgotten.
  void Reset();
  // The prepared statement, for readers that take the current row's values
  // as stored.
  sqlite3_stmt* Handle() const { return FStmt; }

 private:
  // Throws the engine's message for a result other than SQLITE_OK.
  void Check(int rc) const;

  sqlite3* FDb;
  sqlite3_stmt* FStmt = nullptr;
};

// Removes the characters up to and including the blank from both ends of
// every cell (columns that need it are rebuilt; the others stay shared).
void TrimCells(SqlResult& result);
