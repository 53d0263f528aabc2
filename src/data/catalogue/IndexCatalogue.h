#pragma once
// The indexes of one table as the engine describes them: what the index
// page of the records view lists.
#include <QList>
#include <QString>

class SqlConnection;

struct IndexColumn {
  QString name;  // empty for an indexed expression
  bool descending = false;
};

struct IndexDescription {
  enum class Origin { Created, PrimaryKey, Unique };
  QString name;
  bool unique = false;
  Origin origin = Origin::Created;
  QList<IndexColumn> columns;  // in index order
  QString condition;           // a partial index's WHERE condition; empty otherwise
};

// The table's indexes, the newest first (the engine's order); none for a
// view. Throws SqlError.
QList<IndexDescription> IndexesOf(SqlConnection& connection, const QString& table);
