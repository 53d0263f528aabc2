#pragma once
// A keyed table's rows, as a filter and an order select them, served a
// page at a time: a page at any position is read by key ranges (after the
// nearest anchor, see KeyAnchors) and only the pages near the ones asked
// for stay in memory, so that the table's size does not matter. Runs on
// the thread of its connection (the records job's), never on the window's.
#include <QString>
#include <map>

#include "data/engine/SqlQuery.h"
#include "data/paging/KeyAnchors.h"

class PagedTable {
 public:
  static constexpr int kPageRows = 256;

  // `columns` is what a row brings ("*, keys…"), `table` the quoted table,
  // `condition` the filter (empty for none) with its named values; the
  // order's columns are among the ones the table has.
  PagedTable(SqlConnection& connection, QString columns, QString table, QString condition,
             KeyAnchors::Values values, SeekOrder order, int cachedPages = 64);

  // The pass that counts the rows and places every position (stoppable by
  // interrupting the connection). Until it has run, pages are read by
  // their place (OFFSET): the grid asks for no more than the first ones.
  void Place();
  bool Placed() const { return FPlaced; }
  qint64 RowCount() const { return FAnchors.RowCount(); }

  // The page holding the row at `position` (its first row at
  // position / kPageRows * kPageRows), read unless it is in memory; the
  // pages farthest from it go when more than `cachedPages` are held.
  const SqlResult& PageAt(qint64 position);
  int CachedPages() const { return static_cast<int>(FPages.size()); }

 private:
  QString Source(const QString& seek) const;

  SqlConnection& FConnection;
  const QString FColumns;
  const QString FTable;
  const QString FCondition;
  const KeyAnchors::Values FValues;
  const SeekOrder FOrder;
  const int FCachedPages;
  KeyAnchors FAnchors;
  bool FPlaced = false;
  std::map<qint64, SqlResult> FPages;
};
