/*
 * Finds types for the columns of a CSV file and copies its rows into a table. Both passes pull
 * records from a CsvReader and judge the fields with CsvValues. Import owns the transaction and
 * turns engine errors into ones that name a line; the Importer it runs does the reading and
 * inserting and keeps the line number those errors use. A stop leaves either pass as the engine's
 * interrupt error, which keeps it apart from a failure.
 */
#include "data/transfer/CsvImport.h"

#include <QFile>
#include <algorithm>
#include <memory>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/engine/SqlTransaction.h"
#include "data/sqltext/SqlScript.h"
#include "data/transfer/CsvReader.h"
#include "data/transfer/CsvValues.h"

namespace {
// The engine's code for an interrupted statement.
constexpr int kInterrupted = 9;
// Rows between two looks at a stop.
constexpr qint64 kStopCheckRows = 1024;

SqlError StopError() { return SqlError(kInterrupted, QStringLiteral("interrupted")); }

QString TypeName(ColumnType type) {
  switch (type) {
    case ColumnType::Integer:
      return QStringLiteral("INTEGER");
    case ColumnType::Real:
      return QStringLiteral("REAL");
    case ColumnType::Text:
      break;
  }
  return QStringLiteral("TEXT");
}

QString LineMessage(qint64 line, const QString& text) {
  return QStringLiteral("第 %1 行：%2").arg(line).arg(text);
}

// One file column bound to one parameter of the insert.
struct Binding {
  // Position in the file's record, counted from 0, skipped fields included.
  int field;
  // Position in the insert's parameter list, counted from 1 as SQLite does.
  int parameter;
  ColumnType type;
};

// Binds the parameter on every path, NULL included, so that no value of the previous row stays in
// the reused statement.
void BindField(SqlStatement& insert, const CsvReader& reader, const Binding& binding, bool emptyAsText) {
  // A short line gets this far only under fillRagged. The check must come before Field, which
  // indexes the record's field ends without a bounds check.
  if (binding.field >= reader.FieldCount()) {
    insert.BindNull(binding.parameter);
    return;
  }
  const char* text = reader.Field(binding.field);
  const qsizetype size = reader.FieldSize(binding.field);
  if (size == 0) {
    if (emptyAsText) insert.BindText(binding.parameter, text, 0);
    else insert.BindNull(binding.parameter);
    return;
  }
  // Each reading falls back to the next: in an INTEGER column "42" is bound as an integer, "4.5"
  // as a real and "abc" as text. A Text column skips both readings, so "007" keeps its zeros.
  qint64 whole = 0;
  double number = 0;
  if (binding.type == ColumnType::Integer && CsvValues::ReadWhole(text, size, &whole))
    insert.BindInteger(binding.parameter, whole);
  else if (binding.type != ColumnType::Text && CsvValues::ReadNumber(text, size, &number))
    insert.BindReal(binding.parameter, number);
  else
    insert.BindText(binding.parameter, text, size);
}

// One run of an import inside the transaction its caller has opened. It holds references to the
// connection, the plan and the progress counter, so all three must outlive it.
class Importer {
 public:
  Importer(SqlConnection& connection, const ImportPlan& plan, std::atomic<qint64>& progress)
      : FConnection(connection), FPlan(plan), FProgress(progress), FTable(SqlScript::QuotedName(plan.table)) {}

  qint64 Run() {
    QFile file(FPlan.path);
    if (!file.open(QIODevice::ReadOnly))
      throw ImportError(0, QStringLiteral("无法读取文件 %1：%2").arg(FPlan.path, file.errorString()));
    CsvReader reader(file, FPlan.format);
    // The header is consumed here so that the loop below sees data rows only.
    if (FPlan.format.header) reader.Next();
    // The table must exist before the insert is prepared against it. Being created inside the
    // caller's transaction, it goes away again when a later row fails.
    if (FPlan.createTable) CreateTable();
    const QStringList columns = FPlan.createTable ? FPlan.names : CsvImport::TableColumns(FConnection, FPlan.table);
    std::vector<int> mapping = FPlan.mapping;
    if (mapping.empty())
      for (int column = 0; column < columns.size(); ++column) mapping.push_back(column);
    // Counts the skipped fields too, since a line is measured against the file's columns and not
    // against the inserted ones.
    const int fields = static_cast<int>(mapping.size());
    std::vector<Binding> bindings;
    QStringList names;
    QStringList parameters;
    for (int field = 0; field < fields; ++field) {
      const int column = mapping[field];
      // Skipped fields get no binding, so field and parameter numbers drift apart: a mapping of
      // {0, -1, 1} expects three fields per line, but binds field 0 to ?1 and field 2 to ?2.
      if (column < 0 || column >= columns.size()) continue;
      const ColumnType type = FPlan.createTable && column < static_cast<int>(FPlan.types.size())
                                  ? FPlan.types[column]
                                  : ColumnType::Text;
      bindings.push_back({field, static_cast<int>(bindings.size()) + 1, type});
      names.append(SqlScript::QuotedName(columns.at(column)));
      // The binding is already in the list, so its size is this parameter's number.
      parameters.append(QStringLiteral("?%1").arg(bindings.size()));
    }
    if (bindings.empty()) throw ImportError(0, QStringLiteral("没有要导入的字段"));
    SqlStatement insert(FConnection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(FTable, names.join(QStringLiteral(", ")),
                                              parameters.join(QStringLiteral(", "))));
    qint64 rows = 0;
    while (reader.Next()) {
      // Set before anything can fail for this row, so that an engine error during binding or
      // inserting is reported with the right line.
      FLine = reader.Line();
      if (reader.FieldCount() != fields && !FPlan.fillRagged)
        throw ImportError(FLine, LineMessage(FLine, QStringLiteral("有 %1 个字段，应为 %2 个")
                                                        .arg(reader.FieldCount())
                                                        .arg(fields)));
      for (const Binding& binding : bindings) BindField(insert, reader, binding, FPlan.emptyAsText);
      insert.Run();
      ++rows;
      FProgress.store(reader.BytesRead(), std::memory_order_relaxed);
      // With 3000 rows the stop is looked at after rows 1024 and 2048, and once more after the
      // loop.
      if (rows % kStopCheckRows == 0 && FConnection.Interrupted()) throw StopError();
    }
    // From here on a failure, such as that of the commit, belongs to no line.
    FLine = 0;
    // A stop asked after the last look still ends without a commit.
    if (FConnection.Interrupted()) throw StopError();
    return rows;
  }

  // The line of the row being written; 0 outside the rows.
  qint64 Line() const { return FLine; }

 private:
  void CreateTable() {
    QStringList definitions;
    for (int column = 0; column < FPlan.names.size(); ++column)
      definitions.append(SqlScript::QuotedName(FPlan.names.at(column)) + QLatin1Char(' ') +
                         TypeName(column < static_cast<int>(FPlan.types.size()) ? FPlan.types[column]
                                                                                : ColumnType::Text));
    FConnection.ExecuteOne(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(FTable, definitions.join(QStringLiteral(", "))));
  }

  SqlConnection& FConnection;
  const ImportPlan& FPlan;
  std::atomic<qint64>& FProgress;
  const QString FTable;
  qint64 FLine = 0;
};

// Swallows a failing rollback, so that the error which ended the import is the one the caller
// gets.
void RollBack(SqlTransaction& transaction) {
  try {
    transaction.Rollback();
  } catch (const SqlError&) {
    // The engine has already rolled back what an interrupt or a full disk ended.
  }
}
}  // namespace

// FUtf8 is built from the member, as the parameter of the same name has been moved from by then.
// This relies on `message` being declared before FUtf8.
ImportError::ImportError(qint64 line, QString message)
    : line(line), message(std::move(message)), FUtf8(this->message.toUtf8()) {}

namespace CsvImport {

// Keeps two guesses per column, whole and number, that start true and can only be lost. The values
// "12", "3.5", "7" lose whole at the second and end as REAL; "12" followed by "00123" loses both
// and ends as TEXT. A file that cannot be opened, or has no line at all, gives an empty list.
std::vector<ColumnType> DetectColumnTypes(const QString& path, const CsvFormat& format, std::atomic<qint64>& progress,
                                          const std::function<bool()>& stopped) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  CsvReader reader(file, format);
  struct Seen {
    bool whole = true;
    bool number = true;
    bool valued = false;
  };
  // One column per field of the first line, the header's or the first row's.
  std::vector<Seen> seen;
  bool first = true;
  if (format.header) {
    if (!reader.Next()) return {};
    seen.resize(reader.FieldCount());
    first = false;
  }
  qint64 rows = 0;
  while (reader.Next()) {
    if (first) {
      seen.resize(reader.FieldCount());
      first = false;
    }
    // Fields beyond the first line's count are ignored, and a short row leaves the remaining
    // columns as they were.
    const int count = std::min(reader.FieldCount(), static_cast<int>(seen.size()));
    for (int field = 0; field < count; ++field) {
      Seen& column = seen[field];
      // Once a column has failed as a number no later value can change its type, so it is not read
      // again.
      if (!column.number) continue;
      const char* text = reader.Field(field);
      const qsizetype size = reader.FieldSize(field);
      if (size == 0) continue;
      column.valued = true;
      if (column.whole && CsvValues::ReadWhole(text, size)) continue;
      // This value is not whole, but it may still be a decimal number, which the next line
      // decides.
      column.whole = false;
      column.number = CsvValues::ReadNumber(text, size);
    }
    progress.store(reader.BytesRead(), std::memory_order_relaxed);
    if (++rows % kStopCheckRows == 0 && stopped && stopped()) throw StopError();
  }
  // A column without a value is TEXT.
  std::vector<ColumnType> types;
  types.reserve(seen.size());
  for (const Seen& column : seen) types.push_back(!column.valued ? ColumnType::Text
                                                  : column.whole ? ColumnType::Integer
                                                  : column.number ? ColumnType::Real
                                                                  : ColumnType::Text);
  return types;
}

QStringList TableColumns(SqlConnection& connection, const QString& table) {
  // The table name is bound as a value here, so it needs no quoting.
  SqlStatement info(connection, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
  info.Bind(1, QVariant(table));
  QStringList columns;
  while (info.Step()) columns.append(info.Text(0));
  info.Reset();
  return columns;
}

// By position, four file columns against a table of two give {0, 1, -1, -1}. By name, the first
// table column that matches is taken.
std::vector<int> MatchColumns(const QStringList& fileNames, const QStringList& tableColumns, bool byName) {
  std::vector<int> mapping(fileNames.size(), -1);
  for (int field = 0; field < fileNames.size(); ++field) {
    if (!byName) {
      if (field < tableColumns.size()) mapping[field] = field;
      continue;
    }
    for (int column = 0; column < tableColumns.size(); ++column)
      if (SqlScript::SameName(fileNames.at(field), tableColumns.at(column))) {
        mapping[field] = column;
        break;
      }
  }
  return mapping;
}

qint64 Import(SqlConnection& connection, const ImportPlan& plan, std::atomic<qint64>& progress) {
  SqlTransaction transaction(&connection);
  std::unique_ptr<Importer> importer;
  try {
    transaction.StartTransaction();
    importer = std::make_unique<Importer>(connection, plan, progress);
    const qint64 rows = importer->Run();
    transaction.Commit();
    return rows;
  } catch (const ImportError&) {
    RollBack(transaction);
    throw;
  } catch (const SqlError& error) {
    RollBack(transaction);
    // After a stop the engine's error passes on unchanged, so the caller can tell it from a failed
    // import.
    if (connection.Interrupted()) throw;
    const qint64 line = importer ? importer->Line() : 0;
    throw ImportError(line, line > 0 ? LineMessage(line, error.Message()) : error.Message());
  }
}

}  // namespace CsvImport
