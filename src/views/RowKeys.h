#pragma once
// What tells the rows of a records read apart, so that one of them can be
// read again after other rows have come or gone: the row id of an ordinary
// table, the primary key of a table without row ids. A view has neither.
//
// The keys are read with the records, as extra columns after the table's
// own, and kept here beside the grid rather than shown in it.
#include <QString>
#include <QStringList>
#include <vector>

#include "base/CellColumn.h"

class SqlConnection;
struct SqlResult;
struct SqlValue;

class RowKeys {
 public:
  // The keys of `table` as the catalogue describes it. Reads the catalogue,
  // so it runs with the records, off the window's thread.
  static RowKeys Of(SqlConnection& connection, const QString& table);

  // False for a view: its rows can only be found again by their place.
  bool Keyed() const { return !FKeys.isEmpty(); }
  bool IsView() const { return FView; }
  // The key's columns as SQL expressions, for an ORDER BY.
  const QStringList& KeyExpressions() const { return FKeys; }
  // What the records statement selects after "*" so that every row brings
  // its key along (empty when unkeyed).
  QString SelectedKeys() const;
  // Moves the key columns, the last ones of the result, out of it.
  void TakeFrom(SqlResult& result);

  // Reads the field of the table's row `row` (a row of the read) whole, as
  // it is stored now. False when that row is no longer in the table.
  bool ReadField(SqlConnection* connection, const QString& table, const QString& field, int row,
                 SqlValue& value) const;

 private:
  QStringList FKeys;
  bool FRowId = false;
  bool FView = false;
  std::vector<CellColumn> FValues;
};
