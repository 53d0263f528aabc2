#pragma once
// What tells the rows of a records read apart, so that one of them can be
// found again after other rows have come or gone: the row id of an ordinary
// table, the primary key of a table without row ids. A view has neither.
// With each key comes the row's fingerprint as read (ROW_DIGEST over the
// table's own columns), so that a write can require the row to be as the
// user saw it.
//
// The keys are read with the records, as extra columns after the table's
// own, and kept here beside the grid rather than shown in it. Only the rows
// that were read or copied in are held: a page of a large table, or the
// rows of it that have pending changes.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <string_view>
#include <vector>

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
  // its key and fingerprint along (empty when unkeyed).
  QString SelectedKeys() const;
  // Moves the key and fingerprint columns, the last ones of the result, out of it.
  void TakeFrom(SqlResult& result);

  // Whether the key of `row` is held.
  bool Holds(int row) const { return FRows.count(row) > 0; }
  // The key values of a row of the read, ready to bind.
  std::vector<QVariant> KeyOf(int row) const;
  // The key columns as a statement's RETURNING clause gives them, and the
  // key values in the first columns of row `row` of such a result.
  QString ReturnedKeys() const;
  std::vector<QVariant> KeyIn(const SqlResult& result, int row) const;
  // The rows as the foreign keys' lookup (CascadeReach) names them.
  QString IdentitiesOf(const std::vector<int>& rows) const;
  // "k1 = ?N AND k2 = ?N+1": finds a row by its key, bound from `first` on.
  QString KeyCondition(int first) const;
  // The row's fingerprint as read.
  qint64 DigestOf(int row) const;
  // The fingerprint of a row as it is stored now, for a WHERE clause.
  const QString& DigestExpression() const { return FDigest; }

  // The key and fingerprint of a row read again (the last columns of row
  // `readRow` of `read`, as SelectedKeys() selects them) become those of
  // row `row`.
  void SetRow(int row, const SqlResult& read, int readRow);
  // Holds the key of `from`'s row `fromRow` as that of row `row`.
  void CopyRow(int row, const RowKeys& from, int fromRow);
  // The same keys without any row.
  RowKeys Shape() const;

  // Reads the field of the table's row `row` (a row of the read) whole, as
  // it is stored now. False when that row is no longer in the table.
  bool ReadField(SqlConnection* connection, const QString& table, const QString& field, int row,
                 SqlValue& value) const;

 private:
  // A row's key values and fingerprint, as the records statement gave them.
  struct Stored {
    std::vector<QByteArray> key;
    QByteArray digest;
  };
  QVariant KeyValue(const QByteArray& text) const;

  QStringList FKeys;
  QString FDigest;
  bool FRowId = false;
  bool FView = false;
  std::map<int, Stored> FRows;
};
