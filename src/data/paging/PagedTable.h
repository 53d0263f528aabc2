#pragma once
// A table's (or view's) rows, as a filter, an order and a record limit
// select them, read a page at a time: a keyed table's page at any position
// by key ranges (after the nearest anchor, see KeyAnchors), a view's by its
// place. The placing pass that counts the rows runs in slices between page
// reads. Holds no pages itself; runs on the thread of its connection,
// never on the window's.
#include <QString>

#include "data/engine/SqlQuery.h"
#include "data/paging/KeyAnchors.h"

struct PagedSource {
  // What a row brings ("*, keys…"), the quoted table, the filter (empty for
  // none) with its named values, the order (its columns among the table's)
  // and the record limit (none when negative).
  QString columns;
  QString table;
  QString condition;
  KeyAnchors::Values values;
  SeekOrder order;
  qint64 limit = -1;
};

class PagedTable {
 public:
  static constexpr int kPageRows = 256;

  PagedTable(SqlConnection& connection, PagedSource source);

  // The pass that counts the rows and places every position, a slice of
  // `rows` rows at a time; true once it has ended (stoppable by
  // interrupting the connection). Pages read before its end are placed by
  // the anchors found so far and their distance from the last one.
  void BeginPlacing();
  bool PlaceSome(int rows);
  void StopPlacing() { FAnchors.Abandon(); }
  bool Placing() const { return FAnchors.Passing(); }
  // Every slice at once.
  void Place();
  // The rows placed so far (the result's whole count once placed).
  qint64 RowCount() const { return FAnchors.RowCount(); }
  // The result's rows as counted by other means (negative: not known):
  // until every row is placed, a page nearer to the end than to the last
  // row placed is read backwards from the end.
  void SetCountedRows(qint64 rows) { FCountedRows = rows; }
  // The rows' count as the engine tells it, a whole count at once (a
  // table without a filter is counted from its pages), at most the limit.
  qint64 CountRows();

  // The rows of page `page` (its first row at page * kPageRows), fewer at
  // the end of the rows or of the limit.
  SqlResult ReadPage(qint64 page);

 private:
  QString Source(const QString& seek) const;

  // Page `page` read from the end: `fromEnd` rows after its last one.
  SqlResult ReadPageBackwards(qint64 rows, qint64 fromEnd);

  SqlConnection& FConnection;
  const PagedSource FSource;
  KeyAnchors FAnchors;
  qint64 FCountedRows = -1;
};
