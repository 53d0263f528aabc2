#pragma once
// The rows that deleting every row of a table would delete or change in
// other tables through the foreign keys' ON DELETE actions (CASCADE, SET
// NULL, SET DEFAULT), followed through every depth: a row deleted by
// CASCADE passes the deletion on to the rows that refer to it.
#include <QList>
#include <QString>

class SqlConnection;

namespace CascadeReach {
struct ReachedTable {
  QString name;
  qint64 deleted = 0;
  qint64 changed = 0;
};

// The other tables with rows deleted or changed, ordered by name; none
// while the connection does not enforce foreign keys. Changes that a
// changed key passes on through ON UPDATE actions are not followed.
// `rows`, when not null, restricts the deletion to some rows of the table:
// a JSON array of their row ids, or for a table without row ids of their
// primary keys' values as quote() writes them, joined by ",". Rows of the
// table itself that those reach are then counted under its own name.
QList<ReachedTable> TablesReachedFrom(SqlConnection& connection, const QString& table, const QString& rows = QString());
}  // namespace CascadeReach
