#include "data/catalogue/SqlCatalogue.h"

#include "data/engine/SqlQuery.h"

namespace {
QStringList FirstColumn(SqlConnection& connection, const QString& sql, const QString& table = QString()) {
  SqlQuery query(&connection);
  query.SetSQL(sql);
  // Tests for null, not for empty: the default argument marks a statement without :T, while an
  // empty name is still bound to its parameter.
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
  // In LIKE a bare underscore matches any character, so without the escape a user table called
  // sqliteXdata would be left out. The doubled backslash is C++ spelling for the single one that
  // SQL receives.
  return FirstColumn(connection, QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'table' "
      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY UPPER(name)"));
}

QStringList SystemTableNames(SqlConnection& connection) {
  // sqlite_master has no row for itself, so its name is put in front by hand.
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
  // The hidden column is 1 for a virtual table's hidden columns and 2 or 3 for generated ones, so
  // this test drops only the former.
  return FirstColumn(connection, QStringLiteral("SELECT name FROM pragma_table_xinfo(:T) WHERE hidden <> 1 ORDER BY cid"), table);
}

QStringList StoredFieldNames(SqlConnection& connection, const QString& table) {
  // Only 0 passes, which also leaves out generated columns declared STORED.
  return FirstColumn(connection, QStringLiteral("SELECT name FROM pragma_table_xinfo(:T) WHERE hidden = 0 ORDER BY cid"), table);
}

QStringList IndexNames(SqlConnection& connection, const QString& table) {
  return FirstColumn(connection, QStringLiteral("SELECT name FROM pragma_index_list(:T) ORDER BY seq"), table);
}

QString RowIdName(const QStringList& columnNames) {
  // With columns id and RowID the first alias is taken, whatever its case, and "_rowid_" is
  // returned.
  for (const QString& alias : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")})
    if (!columnNames.contains(alias, Qt::CaseInsensitive)) return alias;
  return QString();
}

QStringList PrimaryKeyFieldNames(SqlConnection& connection, const QString& table) {
  // pk is 0 outside the key and otherwise the column's place in it, counted from 1: PRIMARY KEY
  // (b, a) yields b, a even when a is declared first.
  return FirstColumn(connection,
                     QStringLiteral("SELECT name FROM pragma_table_xinfo(:T) WHERE pk > 0 ORDER BY pk"), table);
}

QStringList CatalogNames(SqlConnection& connection) {
  return FirstColumn(connection, QStringLiteral("SELECT name FROM pragma_database_list ORDER BY seq"));
}

QString ObjectNamed(SqlConnection& connection, const QString& name) {
  const QStringList names = FirstColumn(
      connection, QStringLiteral("SELECT name FROM sqlite_master WHERE name = :T COLLATE NOCASE LIMIT 1"), name);
  return names.isEmpty() ? QString() : names.first();
}

}  // namespace SqlCatalogue
