/*
 * Turns the catalogue's description of each index into five cell texts and writes them to the grid
 * by position. The grid must be given its columns before the first refill. The headers and the
 * cell list share one order, so a change to either has to be matched in the other.
 */
#include "views/TableIndexes.h"

#include <QStringList>

#include "data/DataModule.h"
#include "data/catalogue/IndexCatalogue.h"
#include "data/engine/SqlQuery.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"

void AddIndexColumns(StringGrid& grid) {
  for (const char* header : {"索引名称", "唯一", "来源", "字段", "条件"}) grid.AddColumn(QString::fromUtf8(header), 200);
}

namespace {
// The cells of one index's row, in column order.
QStringList IndexRowCells(const IndexDescription& index) {
  QString origin;
  switch (index.origin) {
    case IndexDescription::Origin::Created: origin = QStringLiteral("创建的索引"); break;
    case IndexDescription::Origin::PrimaryKey: origin = QStringLiteral("主键"); break;
    case IndexDescription::Origin::Unique: origin = QStringLiteral("UNIQUE 约束"); break;
  }
  QStringList columns;
  // An empty name marks an expression; a column a followed by a descending expression gives "a
  // ASC, <表达式> DESC".
  for (const IndexColumn& column : index.columns)
    columns.append((column.name.isEmpty() ? QStringLiteral("<表达式>") : column.name) +
                   (column.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
  return {index.name, index.unique ? QStringLiteral("True") : QStringLiteral("False"), origin,
          columns.join(QStringLiteral(", ")), index.condition};
}
}  // namespace

void RefreshTableIndexes(DataModule& dm, StringGrid& grid, const QString& tableName) {
  GridUtils::ClearGridRows(grid);
  SqlConnection* connection = dm.RecordsQuery().Connection();
  // Without a connection the grid stays empty, as its rows were cleared above.
  if (!connection) return;
  dm.SetError_Str(QStringLiteral(" __QV_Tablerecords_刷新数据表 例程中的 __INPROC_刷新数据表索引 例程中 "));
  try {
    // Read before BeginUpdate, so a failed read reaches the handler with no grid update open.
    const QList<IndexDescription> indexes = IndexesOf(*connection, tableName);
    grid.BeginUpdate();
    grid.SetRowCount(indexes.size());
    for (int row = 0; row < indexes.size(); ++row) {
      const QStringList cells = IndexRowCells(indexes.at(row));
      for (int column = 0; column < cells.size(); ++column) grid.SetCells(column, row, cells.at(column));
    }
    grid.EndUpdate();
  } catch (const std::exception& error) {
    dm.ShowMessage(QStringLiteral("在") + dm.Error_Str() + QStringLiteral("发生错误! ") + QChar(13) +
                   QString::fromUtf8(error.what()));
  }
}
