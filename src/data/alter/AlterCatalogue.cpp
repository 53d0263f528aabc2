/*
 * Runs small read-only queries on the connection it is given and hands back their first column as
 * text. The other functions only build SQL for Values.
 */
#include "data/alter/AlterCatalogue.h"

#include <QVariant>

#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace AlterCatalogue {
QStringList Values(SqlConnection& connection, const QString& sql, const QString& value) {
  SqlStatement statement(connection, sql);
  // Left out for queries without a parameter, such as the count in RowCount.
  if (!value.isNull()) statement.Bind(1, QVariant(value));
  QStringList values;
  while (statement.Step()) values.append(statement.Text(0));
  statement.Reset();
  return values;
}

qint64 RowCount(SqlConnection& connection, const QString& table) {
  return Values(connection, QStringLiteral("SELECT count(*) FROM %1").arg(SqlScript::QuotedName(table))).value(0).toLongLong();
}

QStringList ReferencingTables(SqlConnection& connection, const QString& table) {
  // The numbered parameter ?1 appears twice but is bound once. The last condition leaves out a
  // table that refers to itself.
  return Values(connection,
                QStringLiteral("SELECT DISTINCT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                               "WHERE m.type = 'table' AND f.\"table\" = ?1 COLLATE NOCASE AND m.name <> ?1"),
                table);
}
}  // namespace AlterCatalogue
