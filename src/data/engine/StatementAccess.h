#pragma once
// Which tables and views a statement reads or writes, as the engine itself
// resolves the names while it prepares the statement (views expanded,
// triggers that the statement would fire compiled); the statement is never
// run. A column or a string literal spelled like a table is no access, and
// neither is what the foreign keys' checks and actions would touch.
#include <QList>
#include <QString>

class SqlConnection;

namespace StatementAccess {
struct Access {
  // The table or view read or written, by its catalogue name.
  QString object;
  // The innermost view or trigger whose text makes the access; empty when
  // the statement's own text makes it.
  QString within;
};

// Throws SqlError when the statement does not prepare.
QList<Access> AccessesOf(SqlConnection& connection, const QString& sql);
}  // namespace StatementAccess
