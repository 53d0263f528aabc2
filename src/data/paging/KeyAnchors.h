#pragma once
// Where any row of a keyed table's ordered rows can be read from: one pass
// over the keys in the order (no other column is read) counts the rows and
// keeps the order value and key of every kSpacing-th row. A page at any
// position is then read after the nearest anchor before it, skipping fewer
// than kSpacing rows, however deep in the table it stands.
//
// The engine counts the rows itself and hands out only every kSpacing-th
// one, so the pass costs little more than the rows' scan. It runs in
// slices (Step), so that pages can be read on the same connection between
// them; the anchors found so far already place the rows before them. Rows
// without a key (a view's) are only counted: they are read by their place.
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "data/paging/SeekPage.h"

class SqlConnection;
class SqlStatement;

class KeyAnchors {
 public:
  static constexpr int kSpacing = 1024;
  using Values = std::vector<std::pair<QString, QVariant>>;

  KeyAnchors();
  KeyAnchors(KeyAnchors&&) noexcept;
  KeyAnchors& operator=(KeyAnchors&&) noexcept;
  ~KeyAnchors();

  // `source` is the rows' " FROM … [WHERE (…)]" with its named values (the
  // condition in parentheses, so that a page's seek condition can follow
  // with AND; the seek's placeholders then start after the named ones).
  // At most `limit` rows count (all of them when negative).
  void Begin(SqlConnection& connection, const SeekOrder& order, const QString& source, const Values& values,
             qint64 limit = -1);
  // Goes over up to `rows` more rows; true once the pass has ended. A stop
  // (the connection interrupted) throws the engine's error.
  bool Step(int rows);
  // Ends a pass before its end (its read of the table ends with it).
  void Abandon();
  bool Passing() const { return FPass != nullptr; }

  // Begin and every Step at once.
  static KeyAnchors Read(SqlConnection& connection, const SeekOrder& order, const QString& source,
                         const Values& values, qint64 limit = -1);

  // The rows counted so far (all of them once the pass has ended).
  qint64 RowCount() const;
  bool Placed() const { return FPlaced; }

  // How to read the rows from `position` on: after the anchor's row (no
  // condition from the first row on, or for rows without a key), skipping
  // `skip` rows first. Placeholders are numbered from `first`.
  struct Place {
    SeekCondition after;
    qint64 skip = 0;
  };
  Place Locate(qint64 position, int first) const;

 private:
  struct Counter;
  SeekOrder FOrder;
  std::unique_ptr<Counter> FCounter;
  bool FPlaced = false;
  std::unique_ptr<SqlStatement> FPass;
  // Anchor i is the row at position (i + 1) * kSpacing - 1.
  std::vector<QVariant> FColumnValues;
  std::vector<std::vector<QVariant>> FKeys;
};
