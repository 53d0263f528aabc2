#pragma once
// The names a database offers to SQL text: its tables and views (SQLite's
// own tables left out) with their columns in column order, as the SQL
// editor's completion lists them.
#include <QList>
#include <QString>
#include <QStringList>

class SqlConnection;

struct NamedObject {
  QString Name;
  bool IsView = false;
  QStringList Columns;
};

struct NameCatalogue {
  QList<NamedObject> Objects;

  // The table or view of that name as the engine compares names; none
  // when there is none.
  const NamedObject* Find(const QString& name) const;

  // Reads every table and view with its columns in one statement. A
  // catalogue that statement cannot read whole (a view over a dropped
  // table, a virtual table of a module not loaded) is read object by
  // object, and an object whose columns fail is kept without them. Throws
  // SqlError when the list of objects itself cannot be read.
  static NameCatalogue Read(SqlConnection& connection);
};
