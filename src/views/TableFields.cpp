#include "views/TableFields.h"

#include <QRegularExpression>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"

namespace {
// The declared type with its letters as the CREATE text writes them: the
// engine reports the standard type names (INTEGER, TEXT, ...) in capitals
// whatever their case there.
QString WrittenType(const QList<SqlScript::ColumnDefinition>& definitions, const QString& name, const QString& type) {
  for (const SqlScript::ColumnDefinition& definition : definitions) {
    if (definition.Name.compare(name, Qt::CaseInsensitive) != 0) continue;
    const QString written = definition.Rest.left(type.size());
    return written.compare(type, Qt::CaseInsensitive) == 0 ? written : type;
  }
  return type;
}
}  // namespace

FieldTypeCells TypeCellsOf(const QString& declaredType) {
  const QString declared = TextUtils::TrimControl(declaredType);
  const QString word = declared.section(QLatin1Char(' '), 0, 0);
  const QString key = word.toUpper();
  static const QRegularExpression sizedNVarChar(QStringLiteral("^NVARCHAR\\((\\d+)\\)$"));
  if (key == QLatin1String("INTEGER")) return {word, QStringLiteral("8")};
  if (key == QLatin1String("TEXT") || key == QLatin1String("BLOB")) return {word, QStringLiteral("BLOB")};
  if (key == QLatin1String("NVARCHAR")) return {word, QStringLiteral("255")};
  const QRegularExpressionMatch sized = sizedNVarChar.match(key);
  if (sized.hasMatch()) return {word, sized.captured(1)};
  // Any other type: the size written in its parentheses ("10,2" for
  // NUMERIC(10, 2)), none when it has none.
  const qsizetype open = declared.indexOf(QLatin1Char('('));
  const qsizetype close = declared.lastIndexOf(QLatin1Char(')'));
  QString size = open >= 0 && close > open ? declared.mid(open + 1, close - open - 1) : QString();
  size = size.simplified().remove(QLatin1Char(' '));
  return {declared, size};
}

void RefreshTableFields(DataModule& dm, StringGrid& grid, const QString& tableName) {
  SqlQuery& schema = dm.SchemaQuery();
  GridUtils::ClearGridRows(grid);
  grid.BeginUpdate();
  dm.SetError_Str(QStringLiteral(" __QV_Tablerecords_刷新数据表 例程中的 __INPROC_刷新数据表字段 例程中 "));
  try {
    schema.SetConnection(dm.RecordsQuery().Connection());
    // The engine's own account of the columns, in column order: names as
    // the table holds them however the CREATE text quotes them, and the
    // declared types without the constraints after them; the CREATE text
    // only gives those types their letters as written. The columns of a
    // virtual table that it hides are not read, as SELECT * does not read
    // them; generated columns are.
    schema.Prepare(QStringLiteral("SELECT c.name, c.type, l.type, "
                                  "(SELECT m.sql FROM sqlite_master m WHERE m.type = 'table' AND m.name = l.name) "
                                  "FROM pragma_table_xinfo(:T) c "
                                  "LEFT JOIN pragma_table_list(:T) l ON l.schema = 'main' "
                                  "WHERE c.hidden <> 1 ORDER BY c.cid"),
                   {{":T", TextUtils::TrimControl(tableName)}});
    schema.Open();
    grid.SetRowCount(schema.RecordCount());
    const auto definitions =
        schema.RecordCount() > 0 ? SqlScript::ColumnDefinitions(schema.Value(0, 3)) : QList<SqlScript::ColumnDefinition>();
    for (int row = 0; row < schema.RecordCount(); ++row) {
      // A view has no declared columns of its own: its rows stay empty.
      if (schema.Value(row, 2) == QLatin1String("view")) continue;
      const QString name = schema.Value(row, 0);
      const FieldTypeCells cells = TypeCellsOf(WrittenType(definitions, name, schema.Value(row, 1)));
      grid.SetCells(0, row, TextUtils::TrimControl(name));
      grid.SetCells(1, row, cells.type);
      grid.SetCells(2, row, cells.size);
    }
  } catch (const std::exception& error) {
    dm.ShowMessage(dm.Error_Str() + QStringLiteral("发生错误! ") + QString::fromUtf8(error.what()));
  }
  grid.EndUpdate();
  schema.Close();
}
