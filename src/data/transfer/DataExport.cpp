#include "data/transfer/DataExport.h"

#include <sqlite3.h>

#include <memory>
#include <optional>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/engine/SqlTransaction.h"
#include "data/sqltext/SqlScript.h"
#include "data/transfer/ColumnBytes.h"
#include "data/transfer/DelimitedWriter.h"
#include "data/transfer/InsertWriter.h"
#include "data/transfer/JsonWriter.h"
#include "data/transfer/PartialFile.h"
#include "data/transfer/XlsxWriter.h"

namespace {
std::vector<std::string> ColumnNames(sqlite3_stmt* stmt) {
  std::vector<std::string> names;
  for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
    const char* name = sqlite3_column_name(stmt, c);
    names.emplace_back(name ? name : "");
  }
  return names;
}

// A stop that came after the last row (the engine had nothing left to
// interrupt) still ends the export before its file is finished.
void ThrowWhenStopped(const SqlConnection& connection) {
  if (connection.Interrupted()) throw SqlError(SQLITE_INTERRUPT, QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)));
}

// Hands every row of the statement to the writer; answers how many.
qint64 WriteRows(SqlStatement& statement, RowWriter& writer, std::atomic<qint64>& progress) {
  sqlite3_stmt* stmt = statement.Handle();
  writer.Begin(ColumnNames(stmt));
  qint64 rows = 0;
  while (statement.Step()) {
    writer.Row(stmt);
    ++rows;
    progress.fetch_add(1, std::memory_order_relaxed);
  }
  return rows;
}

// One object of the catalogue, its CREATE text as stored.
struct SchemaObject {
  std::string type;
  QString name;
  std::string sql;
};

std::vector<SchemaObject> SchemaObjects(SqlConnection& connection) {
  SqlStatement statement(connection,
                         QStringLiteral("SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL "
                                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
  std::vector<SchemaObject> objects;
  while (statement.Step()) {
    sqlite3_stmt* stmt = statement.Handle();
    objects.push_back({std::string(ColumnText(stmt, 0)), statement.Text(1), std::string(ColumnText(stmt, 2))});
  }
  return objects;
}

// The columns an INSERT can give values to: generated columns left out.
QStringList InsertableColumns(SqlConnection& connection, const QString& table) {
  SqlStatement statement(connection,
                         QStringLiteral("SELECT name FROM pragma_table_xinfo(:T) WHERE hidden = 0 ORDER BY cid"));
  statement.Bind({{QStringLiteral(":T"), table}});
  QStringList names;
  while (statement.Step()) names << statement.Text(0);
  return names;
}

qint64 DumpRows(SqlConnection& connection, InsertWriter& writer, const QString& table, const QStringList& columns,
                std::atomic<qint64>& progress) {
  QStringList quoted;
  for (const QString& column : columns) quoted << SqlScript::QuotedName(column);
  SqlStatement rows(connection,
                    QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(u','), SqlScript::QuotedName(table)));
  writer.SetTable(table);
  return WriteRows(rows, writer, progress);
}

void SchemaLine(InsertWriter& writer, const SchemaObject& object) { writer.Line(object.sql + ";"); }
}  // namespace

namespace DataExport {
ExportResult ExportQuery(SqlConnection& connection, const QString& select,
                         const std::vector<std::pair<QString, QVariant>>& values, const QString& destination,
                         const ExportOptions& options, std::atomic<qint64>& progress) {
  if (options.format == ExportFormat::Sql && options.name.isEmpty())
    throw SqlError(SQLITE_MISUSE, QStringLiteral("导出为 SQL 需要目标数据表的名称"));
  SqlStatement statement(connection, select);
  // Only a query's rows are exported: a statement that changes the database
  // is refused before it runs.
  if (!sqlite3_stmt_readonly(statement.Handle()) || sqlite3_column_count(statement.Handle()) == 0)
    throw SqlError(SQLITE_MISUSE, QStringLiteral("只能导出查询语句 (SELECT) 的结果"));
  statement.Bind(values);
  PartialFile file(destination);
  std::unique_ptr<RowWriter> writer;
  XlsxWriter* xlsx = nullptr;
  switch (options.format) {
    case ExportFormat::Csv:
    case ExportFormat::Tsv:
      writer = std::make_unique<DelimitedWriter>(file.Path(), options);
      break;
    case ExportFormat::Json:
      writer = std::make_unique<JsonWriter>(file.Path());
      break;
    case ExportFormat::Xlsx:
      writer = std::make_unique<XlsxWriter>(file.Path(), options.name, options.header);
      xlsx = static_cast<XlsxWriter*>(writer.get());
      break;
    case ExportFormat::Sql: {
      auto inserts = std::make_unique<InsertWriter>(file.Path(), options.crlf);
      inserts->SetTable(options.name);
      writer = std::move(inserts);
      break;
    }
  }
  ExportResult result;
  result.rows = WriteRows(statement, *writer, progress);
  ThrowWhenStopped(connection);
  writer->End();
  ThrowWhenStopped(connection);
  file.Commit();
  if (xlsx) result.sheets = xlsx->Sheets();
  return result;
}

ExportResult DumpDatabase(SqlConnection& connection, const QString& destination, std::atomic<qint64>& progress) {
  // One read transaction, so that the dump is one moment of the database.
  // A transaction the caller holds is left to the caller.
  std::optional<SqlTransaction> read;
  if (!connection.InTransaction()) {
    read.emplace(&connection);
    read->StartTransaction();
  }
  const std::vector<SchemaObject> objects = SchemaObjects(connection);
  PartialFile file(destination);
  InsertWriter writer(file.Path(), false);
  writer.Line("PRAGMA foreign_keys=OFF;");
  writer.Line("BEGIN TRANSACTION;");
  ExportResult result;
  // Triggers come after the rows, so that inserting the rows fires none.
  for (const SchemaObject& object : objects) {
    if (object.type != "table") continue;
    SchemaLine(writer, object);
    // A virtual table's rows live in its module's own tables.
    const bool isVirtual = QString::fromStdString(object.sql).simplified().startsWith(
        QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
    if (isVirtual) continue;
    const QStringList columns = InsertableColumns(connection, object.name);
    if (!columns.isEmpty()) result.rows += DumpRows(connection, writer, object.name, columns, progress);
  }
  SqlStatement sequence(connection, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_sequence'"));
  if (sequence.Step()) {
    // The counters as they were, higher than the rows' keys when rows were deleted.
    writer.Line("DELETE FROM sqlite_sequence;");
    std::atomic<qint64> counters{0};
    DumpRows(connection, writer, QStringLiteral("sqlite_sequence"), {QStringLiteral("name"), QStringLiteral("seq")},
             counters);
  }
  for (const SchemaObject& object : objects)
    if (object.type == "index") SchemaLine(writer, object);
  // Views and triggers in the order they were made: a trigger on a view
  // comes after its view, a view on a view after that view.
  for (const SchemaObject& object : objects)
    if (object.type == "view" || object.type == "trigger") SchemaLine(writer, object);
  writer.Line("COMMIT;");
  ThrowWhenStopped(connection);
  writer.End();
  ThrowWhenStopped(connection);
  file.Commit();
  if (read) read->Commit();
  return result;
}
}  // namespace DataExport
