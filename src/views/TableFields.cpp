#include "views/TableFields.h"

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/SqlCatalogue.h"
#include "data/SqlConnection.h"
#include "data/SqlQuery.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"

namespace {
// The column definitions of a CREATE TABLE text: what stands between its
// first "(" and its last ")", cut at every comma. Cutting at the last ")"
// rather than the last character keeps a WITHOUT ROWID table's last column.
QStringList Definitions(const QString& createText) {
  QString text = createText;
  text.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
  text = TextUtils::TrimControl(TextUtils::CollapseWhitespace(text));
  const qsizetype open = text.indexOf(QLatin1Char('('));
  const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
  text = close > open ? text.mid(open + 1, close - open - 1) : text.mid(open + 1);
  QStringList definitions;
  for (const QString& piece : text.split(QLatin1Char(','))) definitions.append(TextUtils::TrimControl(piece));
  return definitions;
}

// The definition's text after the field's name, or a null string when the
// definition is not that field's. A name may be written in double quotes
// or back-quotes.
QString AfterName(const QString& definition, const QString& name) {
  for (const QString& written : {name, QLatin1Char('"') + name + QLatin1Char('"'), QLatin1Char('`') + name + QLatin1Char('`')}) {
    if (!definition.startsWith(written)) continue;
    if (definition.size() == written.size() || definition.at(written.size()).unicode() <= 32)
      return definition.mid(written.size());
  }
  return QString();
}
}  // namespace

void ParseFieldDefinition(StringGrid& grid, const QString& definition, const QString& name, int& row) {
  const QString rest = AfterName(definition, name);
  if (rest.isNull()) return;
  const QString remainder = TextUtils::TrimControl(rest);
  grid.SetCells(0, row, name);
  const QString type = remainder.isEmpty() ? QString() : remainder.split(QLatin1Char(' ')).first();
  const QString key = TextUtils::TrimControl(type).toUpper();
  QString size;
  if (key == QLatin1String("INTEGER")) size = QStringLiteral("8");
  else if (key == QLatin1String("TEXT") || key == QLatin1String("BLOB")) size = QStringLiteral("BLOB");
  else if (key.startsWith(QLatin1String("NVARCHAR")) && key.contains(QLatin1Char('(')))
    size = TextUtils::TrimControl(QString(key).remove(QStringLiteral("NVARCHAR")).remove(QLatin1Char('(')).remove(QLatin1Char(')')));
  else if (key.startsWith(QLatin1String("NVARCHAR"))) size = QStringLiteral("255");
  if (!size.isEmpty()) {
    grid.SetCells(1, row, type);
    grid.SetCells(2, row, size);
  }
  ++row;
}

void RefreshTableFields(DataModule& dm, StringGrid& grid, const QString& tableName) {
  SqlQuery& records = dm.RecordsQuery();
  SqlQuery& schema = dm.SchemaQuery();
  GridUtils::ClearGridRows(grid);
  grid.BeginUpdate();
  dm.SetError_Str(QStringLiteral(" __QV_Tablerecords_刷新数据表 例程中的 __INPROC_刷新数据表字段 例程中 "));
  try {
    SqlConnection* connection = records.Connection();
    const QStringList names = connection ? SqlCatalogue::FieldNames(*connection, tableName) : QStringList();
    grid.SetRowCount(names.size());
    schema.SetConnection(connection);
    schema.SetSQL(QStringLiteral(" SELECT SQL FROM SQLITE_MASTER WHERE LOWER(TRIM(TYPE)) = 'table' AND ") +
                  QStringLiteral(" TRIM(LOWER(TBL_NAME)) = :T "));
    schema.BindValue(QStringLiteral(":T"), TextUtils::TrimControl(tableName).toLower());
    schema.Open();
    const QStringList definitions = schema.RecordCount() > 0 ? Definitions(schema.Value(0, 0)) : QStringList();
    int row = 0;
    for (const QString& name : names)
      for (const QString& definition : definitions) ParseFieldDefinition(grid, definition, TextUtils::TrimControl(name), row);
  } catch (const std::exception& error) {
    dm.ShowMessage(dm.Error_Str() + QStringLiteral("发生错误! ") + QString::fromUtf8(error.what()));
  }
  grid.EndUpdate();
  schema.Close();
}
