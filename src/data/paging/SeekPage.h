#pragma once
// Reading a keyed table's rows a page at a time without OFFSET: the rows in
// the order of an optional column, ties broken by the key (the row id, or
// the primary key of a table without row ids), and a page read as the rows
// that come right after (or right before) a row already read, by a
// condition the engine answers from its index or b-tree in the time of the
// page, however deep in the table the row stands.
//
// NULLs stand where the engine's ORDER BY puts them: first in ascending
// order, last in descending order.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct SeekOrder {
  // The order column as an SQL expression; empty: by the key alone.
  QString column;
  bool descending = false;
  // The key's columns as SQL expressions; never NULL.
  QStringList keys;
};

struct SeekCondition {
  // Placeholders ?N numbered from the `first` given.
  QString sql;
  std::vector<QVariant> values;
};

namespace SeekPage {
// " ORDER BY …": the column, then the key, all in the order's direction;
// `backwards` reads the other way (the rows before a row, nearest first).
// Empty for an order without a column or key.
QString OrderBy(const SeekOrder& order, bool backwards = false);
// The rows strictly after the row holding `columnValue` (ignored without
// an order column) and `key`, in the order; before it when `backwards`.
// A null QVariant stands for NULL.
SeekCondition After(const SeekOrder& order, const QVariant& columnValue, const std::vector<QVariant>& key,
                    bool backwards, int first);
}  // namespace SeekPage
