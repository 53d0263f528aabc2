#pragma once
// What the planning and the run of a table change read from the catalogue.
#include <QString>
#include <QStringList>

class SqlConnection;

namespace AlterCatalogue {
// The first column of a query's rows, its one parameter bound to `value`
// when `value` is not null.
QStringList Values(SqlConnection& connection, const QString& sql, const QString& value = QString());
qint64 RowCount(SqlConnection& connection, const QString& table);
// The other tables whose foreign keys name the table.
QStringList ReferencingTables(SqlConnection& connection, const QString& table);
}  // namespace AlterCatalogue
