#pragma once
// Where any row of a keyed table's ordered rows can be read from: one pass
// over the keys in the order (no other column is read) counts the rows and
// keeps the order value and key of every kSpacing-th row. A page at any
// position is then read after the nearest anchor before it, skipping fewer
// than kSpacing rows, however deep in the table it stands.
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "data/paging/SeekPage.h"

class SqlConnection;

class KeyAnchors {
 public:
  static constexpr int kSpacing = 1024;
  using Values = std::vector<std::pair<QString, QVariant>>;

  // `source` is the rows' " FROM … [WHERE (…)]" with its named values (the
  // condition in parentheses, so that a page's seek condition can follow
  // with AND; the seek's placeholders then start after the named ones). A stop
  // (the connection interrupted) throws the engine's error.
  static KeyAnchors Read(SqlConnection& connection, const SeekOrder& order, const QString& source,
                         const Values& values);

  qint64 RowCount() const { return FRows; }

  // How to read the rows from `position` on: after the anchor's row (no
  // condition from the first row on), skipping `skip` rows first.
  // Placeholders are numbered from `first`.
  struct Place {
    SeekCondition after;
    int skip = 0;
  };
  Place Locate(qint64 position, int first) const;

 private:
  SeekOrder FOrder;
  qint64 FRows = 0;
  // Anchor i is the row at position (i + 1) * kSpacing - 1.
  std::vector<QVariant> FColumnValues;
  std::vector<std::vector<QVariant>> FKeys;
};
