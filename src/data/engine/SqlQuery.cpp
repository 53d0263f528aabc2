/*
 * Runs SQL text on a SqlConnection and gives the rows back as columns of display text or as single
 * values. SqlQuery keeps a text with its named values, compiles both afresh on each run and
 * buffers the rows in FResult, so no statement stays open in the engine between calls.
 * SqlStatement instead holds one compiled statement for repeated rounds of bind, step and reset.
 * Both refuse a NUL through StatementText, bind variants through BindVariant and fill a SqlResult
 * through PrepareColumns and then AppendRow. Engine errors leave as SqlError. Values are bound
 * after SetSQL, which drops the earlier ones.
 */
#include "data/engine/SqlQuery.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"

namespace {
// Bytes of a BLOB shown in a cell; AppendBlobPreview sizes its stack buffer from this, so a larger
// value costs stack and result memory.
constexpr int kBlobPreviewBytes = 256;

// Binds a value by its type: integers and reals as numbers, bytes as a
// BLOB, a null value as NULL, anything else as text.
int BindVariant(sqlite3_stmt* stmt, int index, const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      return sqlite3_bind_null(stmt, index);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
      return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
      return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
      // The bytes live only in this block, so SQLITE_TRANSIENT is needed: the engine takes its own
      // copy before the bind returns.
      const QByteArray bytes = value.toByteArray();
      return sqlite3_bind_blob64(stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default: {
      if (value.isNull()) return sqlite3_bind_null(stmt, index);
      const QByteArray text = value.toString().toUtf8();
      return sqlite3_bind_text64(stmt, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

// Owns one prepared statement; finalised once, whatever happens.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, int bytes, const char** tail) : FDb(db) {
    // The destructor does not run when a constructor throws, but nothing leaks: the engine sets
    // the statement to null when compiling fails. Text without a statement compiles without error
    // and also leaves null, which operator bool reports.
    if (sqlite3_prepare_v2(db, sql, bytes, &FStmt, tail) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(FStmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return FStmt; }
  explicit operator bool() const { return FStmt != nullptr; }

  void Bind(const std::vector<std::pair<QString, QVariant>>& params) {
    for (const auto& [name, value] : params) {
      // The engine matches the name with its prefix character, so the list must hold ":id" and not
      // "id".
      const int index = sqlite3_bind_parameter_index(FStmt, name.toUtf8().constData());
      // A name this statement does not use is skipped, so that one list of values can serve
      // several statements of a script.
      if (index == 0) continue;
      if (BindVariant(FStmt, index, value) != SQLITE_OK) Fail();
    }
  }

  // SQLITE_ROW or SQLITE_DONE; anything else throws the engine's message.
  int Step() {
    const int rc = sqlite3_step(FStmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      sqlite3_reset(FStmt);  // makes sqlite3_errmsg carry the specific message
      Fail(rc);
    }
    return rc;
  }

 private:
  // Without a code it takes the connection's latest one, so it has to be called before any other
  // engine call replaces code and message.
  [[noreturn]] void Fail(int rc = 0) const {
    throw SqlError(rc ? rc : sqlite3_errcode(FDb), QString::fromUtf8(sqlite3_errmsg(FDb)));
  }
  sqlite3* FDb;
  sqlite3_stmt* FStmt = nullptr;
};

// The statement text as UTF-8. The engine reads a text only up to a NUL
// character, so a text holding one would run cut off (an UPDATE losing its
// WHERE clause) and the walk over its statements would never get past the
// NUL: such a text is refused, saying where the NUL is.
QByteArray StatementText(const QString& sql) {
  const qsizetype nul = sql.indexOf(QChar(0));
  // The position is told counting from 1: a NUL at index 4 is reported as character 5.
  if (nul >= 0)
    throw SqlError(SQLITE_MISUSE, QStringLiteral("SQL 文本的第 %1 个字符是不可见的 NUL 字符, 无法执行").arg(nul + 1));
  return sql.toUtf8();
}

// The first statement of the text that is not empty (leading comments and
// stray semicolons are skipped), its parameters bound.
std::unique_ptr<Statement> FirstStatement(sqlite3* db, const QByteArray& sql,
                                          const std::vector<std::pair<QString, QVariant>>& params) {
  const char* tail = sql.constData();
  const char* end = sql.constData() + sql.size();
  while (tail < end) {
    // The constructor moves tail past the text it compiled, so the next pass starts where this one
    // ended and the loop ends with the text. Text after the returned statement is not compiled at
    // all.
    auto stmt = std::make_unique<Statement>(db, tail, static_cast<int>(end - tail), &tail);
    if (!*stmt) continue;
    stmt->Bind(params);
    return stmt;
  }
  throw SqlError(SQLITE_MISUSE, QStringLiteral("没有可执行的 SQL 语句"));
}

// True when the first or last byte is a space or control character (32 or below). The cast matters
// where char is signed: the bytes of a non-ASCII character would be negative and pass for blanks.
// The length is tested first, so empty text is not read.
bool NeedsTrim(const char* text, int bytes) {
  return bytes > 0 && (static_cast<unsigned char>(text[0]) <= 32 ||
                       static_cast<unsigned char>(text[bytes - 1]) <= 32);
}

// Appends the bytes as hexadecimal, two digits each: 0x0A 0xFF becomes "0AFF". A BLOB of 300 bytes
// gives 512 digits for its first 256 bytes and then an ellipsis. An empty BLOB gives an empty
// cell, not a null one.
void AppendBlobPreview(CellColumn& column, const void* data, int bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  const int shown = std::min(bytes, kBlobPreviewBytes);
  // Room for 512 digits and the three UTF-8 bytes of the ellipsis; no terminator is needed, as the
  // view below carries the length.
  char text[kBlobPreviewBytes * 2 + 3];
  std::size_t size = 0;
  const auto* p = static_cast<const unsigned char*>(data);
  for (int i = 0; i < shown; ++i) {
    text[size++] = kHex[p[i] >> 4];
    text[size++] = kHex[p[i] & 15];
  }
  if (bytes > kBlobPreviewBytes) {
    std::memcpy(text + size, "\xE2\x80\xA6", 3);  // "…"
    size += 3;
  }
  column.Append(std::string_view(text, size));
}
}  // namespace

// Setting the same connection again keeps the rows; a different one drops them, since they came
// from the old database.
void SqlQuery::SetConnection(SqlConnection* connection) {
  if (connection == FConnection) return;
  Close();
  FConnection = connection;
}

void SqlQuery::SetSQL(const QString& sql) {
  Close();
  FSQL = sql;
  FParams.clear();
}

// Nothing is compiled here, so a mistake in the SQL shows only when the query is opened or run.
void SqlQuery::Prepare(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> values) {
  SetSQL(sql);
  for (const auto& [name, value] : values) BindValue(QLatin1String(name), value);
}

// Names are compared exactly, case and prefix character included. Binding a name again replaces
// its value, so a query can be run repeatedly with new values and the same text.
void SqlQuery::BindValue(const QString& name, const QVariant& value) {
  for (auto& param : FParams) {
    if (param.first == name) {
      param.second = value;
      return;
    }
  }
  FParams.emplace_back(name, value);
}

namespace {
// Appends the statement's current row to the result's columns.
void AppendRow(sqlite3_stmt* stmt, SqlResult& result) {
  // The loop follows the result's columns, not the statement's, so PrepareColumns must have run
  // for a statement of the same shape.
  const int fields = static_cast<int>(result.columns.size());
  for (int f = 0; f < fields; ++f) {
    CellColumn& column = result.columns[f];
    // The connection is used by this thread alone, so the column's
    // value can be read directly.
    sqlite3_value* value = sqlite3_column_value(stmt, f);
    // The type is asked before the value is read: reading a number as text may convert it in
    // place, after which its type is no longer reliable.
    switch (sqlite3_value_type(value)) {
      case SQLITE_NULL:
        column.AppendNull();
        break;
      case SQLITE_BLOB:
        result.hasBlob[f] = true;
        AppendBlobPreview(column, sqlite3_value_blob(value), sqlite3_value_bytes(value));
        break;
      default: {
        // Numbers become text here too. The text is fetched before its length, because the length
        // is that of the converted form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int bytes = sqlite3_value_bytes(value);
        // One such cell marks the whole column; TrimCells leaves unmarked columns alone.
        if (NeedsTrim(text, bytes)) result.hasUntrimmed[f] = true;
        column.Append(std::string_view(text, bytes));
      }
    }
  }
}

// The result's columns named after the statement's.
void PrepareColumns(sqlite3_stmt* stmt, SqlResult& result) {
  // Zero for a statement that returns no rows, such as an INSERT. The names are appended below, so
  // the result must not hold any yet.
  const int fields = sqlite3_column_count(stmt);
  result.columns.resize(fields);
  result.hasUntrimmed.assign(fields, false);
  result.hasBlob.assign(fields, false);
  for (int f = 0; f < fields; ++f) result.fieldNames.append(QString::fromUtf8(sqlite3_column_name(stmt, f)));
}

// Fetches every row of a statement that returns columns.
SqlResult FetchRows(Statement& stmt, std::atomic<qint64>* rowCounter) {
  SqlResult result;
  PrepareColumns(stmt.get(), result);
  // A failing step throws out of this function, and the rows read so far are dropped with the
  // local result.
  while (stmt.Step() == SQLITE_ROW) {
    AppendRow(stmt.get(), result);
    ++result.rowCount;
    // Relaxed order is enough for a bare count; it does not make the rows themselves readable from
    // another thread.
    if (rowCounter) rowCounter->store(result.rowCount, std::memory_order_relaxed);
  }
  for (CellColumn& column : result.columns) column.Squeeze();
  return result;
}
}  // namespace

// Runs the first statement of the text and buffers its rows. FActive is set last, so a failure in
// compiling, binding or fetching leaves the query closed and empty.
void SqlQuery::Open() {
  Close();
  if (!FConnection) throw SqlError(SQLITE_MISUSE, QStringLiteral("查询没有连接"));
  const std::unique_ptr<Statement> first = FirstStatement(FConnection->Handle(), StatementText(FSQL), FParams);
  FResult = FetchRows(*first, FRowCounter);
  FActive = true;
}

// Moves the rows out instead of copying them; Close then puts the moved-from result back into a
// defined empty state.
SqlResult SqlQuery::TakeResult() {
  SqlResult result = std::move(FResult);
  Close();
  return result;
}

// Cuts bytes of 32 and below from both ends of each cell in the marked columns: " ab " becomes
// "ab", a cell of blanks becomes empty and a null stays null. The mark is cleared afterwards, so a
// second call does no work.
void TrimCells(SqlResult& result) {
  auto trimmed = [](std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    return text;
  };
  for (size_t f = 0; f < result.columns.size(); ++f) {
    if (!result.hasUntrimmed[f]) continue;
    const CellColumn& source = result.columns[f];
    CellColumn column;
    for (int row = 0; row < source.Size(); ++row) {
      if (source.IsNull(row)) column.AppendNull();
      else column.Append(trimmed(source.Utf8(row)));
    }
    column.Squeeze();
    // `source` refers to this very column, so it is replaced only after its last row was read.
    result.columns[f] = std::move(column);
    result.hasUntrimmed[f] = false;
  }
}

int SqlQuery::Execute() { return RunStatements(false); }

int SqlQuery::Run() { return RunStatements(true); }

// Runs the statements of the text in order and returns the sum of the rows they changed. No
// transaction is opened here: when the third statement fails, the first two have already run. With
// keepRows, the rows of the last statement that returns columns remain.
int SqlQuery::RunStatements(bool keepRows) {
  Close();
  if (!FConnection) throw SqlError(SQLITE_MISUSE, QStringLiteral("查询没有连接"));
  sqlite3* db = FConnection->Handle();
  const QByteArray sql = StatementText(FSQL);
  const char* tail = sql.constData();
  const char* end = sql.constData() + sql.size();
  int changed = 0;
  while (tail < end) {
    // Each statement is compiled after the one before it has run, so a script can create a table
    // and then fill it.
    Statement stmt(db, tail, static_cast<int>(end - tail), &tail);
    if (!stmt) continue;
    stmt.Bind(FParams);
    // The total also counts rows changed by triggers and serves only to show that something
    // changed. An INSERT of 3 rows whose trigger writes 3 more moves it by 6, yet adds 3 to the
    // result.
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    if (keepRows && sqlite3_column_count(stmt.get()) > 0) {
      FResult = SqlResult();  // the earlier rows go before the next ones are read
      FActive = false;
      FResult = FetchRows(stmt, FRowCounter);
      FActive = true;
    } else {
      // The rows are not wanted, but the statement has finished its work only once the engine
      // reports SQLITE_DONE.
      while (stmt.Step() == SQLITE_ROW) {
      }
    }
    // Only INSERT, UPDATE and DELETE move the total; sqlite3_changes would
    // otherwise still report an earlier statement's count after DDL.
    if (sqlite3_total_changes64(db) != before) changed += static_cast<int>(sqlite3_changes64(db));
  }
  return changed;
}

// Reads one value without touching FResult beyond closing it. Numbers arrive as their text, and
// only a BLOB is marked as such.
SqlValue SqlQuery::FirstRowValue(int field) {
  Close();
  if (!FConnection) throw SqlError(SQLITE_MISUSE, QStringLiteral("查询没有连接"));
  const std::unique_ptr<Statement> stmt = FirstStatement(FConnection->Handle(), StatementText(FSQL), FParams);
  SqlValue result;
  // No row, a field out of range and an SQL NULL give the same default result, so a caller cannot
  // tell them apart.
  if (stmt->Step() != SQLITE_ROW || field < 0 || field >= sqlite3_column_count(stmt->get())) return result;
  sqlite3_value* value = sqlite3_column_value(stmt->get(), field);
  const int type = sqlite3_value_type(value);
  if (type == SQLITE_NULL) return result;
  result.isNull = false;
  result.isBlob = type == SQLITE_BLOB;
  const void* data = result.isBlob ? sqlite3_value_blob(value) : static_cast<const void*>(sqlite3_value_text(value));
  // The data belongs to the statement, which is finalised on return, so the bytes are copied.
  result.bytes = QByteArray(static_cast<const char*>(data), sqlite3_value_bytes(value));
  return result;
}

// The text and its values stay, so the query can be opened again as it is.
void SqlQuery::Close() {
  FResult = SqlResult();
  FActive = false;
}

QString SqlQuery::Value(int row, int field) const {
  if (field < 0 || field >= FieldCount()) return QString();
  return FResult.columns[field].Text(row);
}

// The first match wins when a join returns two columns of one name; an unknown name gives an empty
// string.
QString SqlQuery::Value(int row, const QString& fieldName) const {
  for (int f = 0; f < FieldCount(); ++f)
    if (FResult.fieldNames.at(f).compare(fieldName, Qt::CaseInsensitive) == 0) return Value(row, f);
  return QString();
}

// A field out of range counts as not null.
bool SqlQuery::IsNull(int row, int field) const {
  return field >= 0 && field < FieldCount() && FResult.columns[field].IsNull(row);
}

SqlStatement::SqlStatement(SqlConnection& connection, const QString& sql) : FDb(connection.Handle()) {
  const QByteArray text = StatementText(sql);
  // SQLITE_PREPARE_PERSISTENT tells the engine that the statement will be kept and reused. A null
  // tail means that text after the first statement goes unnoticed.
  Check(sqlite3_prepare_v3(FDb, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &FStmt, nullptr));
  if (!FStmt) throw SqlError(SQLITE_MISUSE, QStringLiteral("没有可执行的 SQL 语句"));
}

SqlStatement::~SqlStatement() { sqlite3_finalize(FStmt); }

void SqlStatement::Check(int rc) const {
  if (rc != SQLITE_OK) throw SqlError(sqlite3_errcode(FDb), QString::fromUtf8(sqlite3_errmsg(FDb)));
}

// Parameters are numbered from 1, unlike the columns read by Value and Text, which start at 0.
void SqlStatement::Bind(int index, const QVariant& value) {
  Check(BindVariant(FStmt, index, value));
}

// Anything but NULL and BLOB is bound as text: a 42 read by FirstRowValue goes back as '42', and
// the target column's affinity decides how it is stored.
void SqlStatement::Bind(int index, const SqlValue& value) {
  int rc;
  if (value.isNull)
    rc = sqlite3_bind_null(FStmt, index);
  else if (value.isBlob)
    rc = sqlite3_bind_blob64(FStmt, index, value.bytes.constData(), static_cast<sqlite3_uint64>(value.bytes.size()),
                             SQLITE_TRANSIENT);
  else
    rc = sqlite3_bind_text64(FStmt, index, value.bytes.constData(), static_cast<sqlite3_uint64>(value.bytes.size()),
                             SQLITE_TRANSIENT, SQLITE_UTF8);
  Check(rc);
}

// The size counts bytes, not characters, and the text needs no terminator.
void SqlStatement::BindText(int index, const char* utf8, qsizetype size) {
  Check(sqlite3_bind_text64(FStmt, index, utf8, static_cast<sqlite3_uint64>(size), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqlStatement::BindInteger(int index, qint64 value) {
  Check(sqlite3_bind_int64(FStmt, index, value));
}

void SqlStatement::BindReal(int index, double value) {
  Check(sqlite3_bind_double(FStmt, index, value));
}

void SqlStatement::BindNull(int index) {
  Check(sqlite3_bind_null(FStmt, index));
}

void SqlStatement::Bind(const std::vector<std::pair<QString, QVariant>>& values) {
  for (const auto& [name, value] : values) {
    const int index = sqlite3_bind_parameter_index(FStmt, name.toUtf8().constData());
    if (index > 0) Bind(index, value);
  }
}

// True while a row is ready to read, false at the end. An interrupt from SqlConnection arrives
// here as a thrown SqlError.
bool SqlStatement::Step() {
  const int rc = sqlite3_step(FStmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The reset comes before the message is read; it also ends the failed run but keeps the bound
  // values.
  sqlite3_reset(FStmt);
  throw SqlError(rc, QString::fromUtf8(sqlite3_errmsg(FDb)));
}

int SqlStatement::Run() {
  while (Step()) {
  }
  // The engine keeps this count from the latest INSERT, UPDATE or DELETE on the connection, so it
  // tells something only when this statement is one.
  const int changed = sqlite3_changes(FDb);
  Reset();
  return changed;
}

// Adds the row that Step has just reached, without stepping itself. The columns are set up on the
// first call only, so rows from several runs can gather in one result.
void SqlStatement::AppendRowTo(SqlResult& result) const {
  if (result.columns.empty()) PrepareColumns(FStmt, result);
  AppendRow(FStmt, result);
  ++result.rowCount;
}

void SqlStatement::ReadRowsTo(SqlResult& result) {
  if (result.columns.empty()) PrepareColumns(FStmt, result);
  while (Step()) {
    AppendRow(FStmt, result);
    ++result.rowCount;
  }
  Reset();
}

// Keeps the engine's type, where AppendRow turns a value into text: an integer comes back as
// qlonglong. Valid only after Step returned true.
QVariant SqlStatement::Value(int column) const {
  switch (sqlite3_column_type(FStmt, column)) {
    case SQLITE_NULL:
      return QVariant();
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_column_int64(FStmt, column)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(FStmt, column));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(FStmt, column)),
                                 sqlite3_column_bytes(FStmt, column)));
    default:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(FStmt, column)),
                                        sqlite3_column_bytes(FStmt, column)));
  }
}

// NULL gives an empty string; a number gives its text form.
QString SqlStatement::Text(int column) const {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(FStmt, column)),
                           sqlite3_column_bytes(FStmt, column));
}

void SqlStatement::Reset() {
  sqlite3_reset(FStmt);
  // A reset alone keeps the bound values. Clearing them stops a value of one round from slipping
  // into the next: a parameter not bound again is NULL.
  sqlite3_clear_bindings(FStmt);
}
