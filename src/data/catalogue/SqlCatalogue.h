#pragma once
// Catalogue calls on a connection, in SQLite terms. Each answers a list of
// names; SQLite has no schemas, packages, generators or stored procedures,
// so those lists are always empty.
#include <QStringList>

class SqlConnection;

namespace SqlCatalogue {
// Tables of the database except SQLite's own, ordered by upper-cased name.
QStringList UserTableNames(SqlConnection& connection);
// SQLite's own tables: sqlite_master and the sqlite_* tables it lists.
QStringList SystemTableNames(SqlConnection& connection);
// Views, ordered by upper-cased name.
QStringList ViewNames(SqlConnection& connection);
// Column names of a table or view, in column order, generated columns
// included (the hidden columns of a virtual table are not).
QStringList FieldNames(SqlConnection& connection, const QString& table);
// Columns whose values are stored (not generated), in column order.
QStringList StoredFieldNames(SqlConnection& connection, const QString& table);
QStringList IndexNames(SqlConnection& connection, const QString& table);
// Columns of the table's primary key, in key order.
QStringList PrimaryKeyFieldNames(SqlConnection& connection, const QString& table);
// The row id under the first of its three names ("rowid", "_rowid_",
// "oid") that none of the table's columns takes; empty when all three are.
QString RowIdName(const QStringList& columnNames);
// Databases attached to the connection ("main", "temp", ...).
QStringList CatalogNames(SqlConnection& connection);

// The catalogue name of the table, view, index or trigger that a new object
// of this name would clash with (the engine compares names ignoring ASCII
// letter case); empty when the name is free.
QString ObjectNamed(SqlConnection& connection, const QString& name);

inline QStringList SchemaNames(SqlConnection&) { return {}; }
inline QStringList PackageNames(SqlConnection&, const QString&) { return {}; }
inline QStringList GeneratorNames(SqlConnection&, const QString&) { return {}; }
inline QStringList ProcedureNames(SqlConnection&, const QString&) { return {}; }
}  // namespace SqlCatalogue
