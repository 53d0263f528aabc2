#include "data/catalogue/SqlCatalogue.h"

#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace {
QStringList FirstColumn(SqlConnection& connection, const QString& sql, const QString& table = QString()) {
  SqlQuery query(&connection);
  query.SetSQL(sql);
  if (!table.isNull()) query.BindValue(QStringLiteral(":T"), table);
  query.Open();
  QStringList names;
  names.reserve(query.RecordCount());
  for (int row = 0; row < query.RecordCount(); ++row) names.append(query.Value(row, 0));
  return names;
}
}  // namespace

namespace SqlCatalogue {

QStringList UserTableNames(SqlConnection& connection) {
  return FirstColumn(connection, QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'table' "
      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY UPPER(name)"));
}

QStringList SystemTableNames(SqlConnection& connection) {
  return QStringList{QStringLiteral("sqlite_master")} +
         FirstColumn(connection, QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' "
             "AND name LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY UPPER(name)"));
}

QStringList ViewNames(SqlConnection& connection) {
  return FirstColumn(connection,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY UPPER(name)"));
}

QStringList FieldNames(SqlConnection& connection, const QString& table) {
  return FirstColumn(connection, QStringLiteral("SELECT name FROM pragma_table_xinfo(:T) WHERE hidden <> 1 ORDER BY cid"), table);
}

QStringList IndexNames(SqlConnection& connection, const QString& table) {
  return FirstColumn(connection, QStringLiteral("SELECT name FROM pragma_index_list(:T) ORDER BY seq"), table);
}

QStringList PrimaryKeyFieldNames(SqlConnection& connection, const QString& table) {
  return FirstColumn(connection,
                     QStringLiteral("SELECT name FROM pragma_table_xinfo(:T) WHERE pk > 0 ORDER BY pk"), table);
}

QStringList CatalogNames(SqlConnection& connection) {
  return FirstColumn(connection, QStringLiteral("SELECT name FROM pragma_database_list ORDER BY seq"));
}

DropEffects DropEffectsOf(SqlConnection& connection, const QString& table) {
  DropEffects effects;
  SqlQuery keys(&connection);
  keys.SetSQL(QStringLiteral(
      "SELECT m.name, f.id, f.\"from\" FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
      "WHERE m.type = 'table' AND m.name <> :T AND f.\"table\" = :T COLLATE NOCASE "
      "AND upper(f.on_delete) IN ('CASCADE', 'SET NULL', 'SET DEFAULT') ORDER BY m.name, f.id, f.seq"));
  keys.BindValue(QStringLiteral(":T"), table);
  keys.Open();
  // One condition per foreign key: every column of the key set.
  QList<QPair<QString, QString>> conditions;
  QString lastKey;
  for (int row = 0; row < keys.RecordCount(); ++row) {
    const QString child = keys.Value(row, 0);
    const QString key = child + QLatin1Char('\n') + keys.Value(row, 1);
    const QString set = SqlScript::QuotedName(keys.Value(row, 2)) + QStringLiteral(" IS NOT NULL");
    if (key == lastKey)
      conditions.last().second += QStringLiteral(" AND ") + set;
    else
      conditions.append({child, set});
    lastKey = key;
  }
  keys.Close();
  for (const auto& [child, condition] : conditions) {
    if (effects.changedTables.contains(child)) continue;
    SqlQuery rows(&connection);
    rows.SetSQL(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(SqlScript::QuotedName(child), condition));
    rows.Open();
    if (rows.Value(0, 0) == QLatin1String("1")) effects.changedTables.append(child);
  }
  SqlQuery users(&connection);
  users.SetSQL(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('view', 'trigger') "
                              "AND sql IS NOT NULL ORDER BY type, name"));
  users.Open();
  for (int row = 0; row < users.RecordCount(); ++row) {
    const bool view = users.Value(row, 0) == QLatin1String("view");
    // The object itself, and a trigger of the table, go with it.
    if (SqlScript::SameName(users.Value(row, view ? 1 : 2), table)) continue;
    if (!SqlScript::MentionsName(users.Value(row, 3), table)) continue;
    (view ? effects.brokenViews : effects.brokenTriggers).append(users.Value(row, 1));
  }
  return effects;
}

QString ObjectNamed(SqlConnection& connection, const QString& name) {
  const QStringList names = FirstColumn(
      connection, QStringLiteral("SELECT name FROM sqlite_master WHERE name = :T COLLATE NOCASE LIMIT 1"), name);
  return names.isEmpty() ? QString() : names.first();
}

}  // namespace SqlCatalogue
