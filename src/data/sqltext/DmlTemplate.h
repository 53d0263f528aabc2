#pragma once
// Statement templates for a table or view, naming its own columns as the
// engine lists them: a SELECT of every column, an INSERT and an UPDATE of
// the columns a statement may write (generated columns are computed, so
// they are left out), and an UPDATE and a DELETE that find one row by the
// key. Values are "?" parameters for the user to fill in.
#include <QString>
#include <QStringList>

class SqlConnection;

namespace DmlTemplate {
enum class Kind { Select, Insert, Update, Delete };

struct Columns {
  // Every column a SELECT * shows, in column order.
  QStringList Shown;
  // The columns an INSERT or UPDATE may set.
  QStringList Writable;
  // The columns that find one row: the primary key, else the rowid (under
  // a name no column takes), else (a view) every column.
  QStringList Key;
};

Columns ColumnsOf(SqlConnection& connection, const QString& table);
// The template's text, led by a blank (and, but for the SELECT, ended by
// one) as the editor has always shown templates.
QString Text(Kind kind, const QString& table, const Columns& columns);
}  // namespace DmlTemplate
