#pragma once
// The records grid's rows read page by page: the first page comes with the
// refresh, the others as the grid shows them (read by a PageReader off the
// window's thread, held in RecordPages), and the rows are counted meanwhile
// without holding anything back. The grid shows cells through this source.
#include <QObject>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "data/paging/PageReader.h"
#include "data/paging/RecordPages.h"
#include "kit/grid/GridRowSource.h"

class QTimer;
class DataModule;
class StringGrid;

class PagedRecords : public QObject, public GridRowSource {
  Q_OBJECT
 public:
  // Work on more rows than this at once (a copy, an edit of a selection)
  // is refused: it would hold them all in memory.
  static constexpr int kMostRowsAtOnce = 100000;
  // The grid's view keeps a few bytes for every row it holds, written as
  // the rows come: ten million at once would hold the window up for a
  // tenth of a second or more.
  static constexpr qint64 kRowsPerTurn = 1000000;

  // `first` is page 0 as the refresh read it (keys after the table's
  // columns); `params` the database connection's parameters.
  PagedRecords(DataModule& dm, StringGrid& grid, const QStringList& params, PagedSource source, const RowKeys& keys,
               SqlResult first);
  ~PagedRecords() override;

  RecordPages& Pages() { return FPages; }
  // The rows of the result as far as they are known: the exact count once
  // counted, the rows counted so far before.
  qint64 KnownRows() const { return FKnownRows; }
  // The rows the grid has been told to show: the known rows, once the grid
  // has grown to them a slice at a time.
  qint64 ShownRows() const { return FShownRows; }
  bool Counted() const { return FCounted; }
  // The count runs: started and neither told nor stopped.
  bool Counting() const { return FCounting; }
  // Counts the rows (again); stops counting.
  void StartCount();
  void StopCount();
  // Reads the pages in view again (the rows were written; they show as
  // they were until then), lets the others go and counts the rows again.
  void Reload();

  // The grid is to show this many rows (the count grew, or ended); told
  // in slices of at most kRowsPerTurn more, a turn of the event loop each.
  std::function<void(qint64 rows)> RowsKnown;
  // The count ended, or stopped.
  std::function<void()> CountEnded;
  std::function<void(const QString& message)> Failed;

  // GridRowSource
  bool StoredCell(int column, int row, std::string_view& utf8, bool& isNull) const override;
  void RowsShown(int first, int last) override;
  bool WhenRowsRead(const std::vector<std::pair<int, int>>& ranges, std::function<void()> then) override;

  bool WaitingForLock() const { return FReader && FReader->WaitingForLock(); }

 private:
  PageReader& Reader();
  void PageRead(qint64 page, SqlResult& rows);
  void SetKnownRows(qint64 rows);
  // Grows (or shrinks) the grid's rows toward the known rows; a slice a turn.
  void ShowKnownRows();
  // The grid shows fewer rows than are known: its next slice is due.
  bool Growing() const { return FShownRows < FKnownRows; }
  // Asks the reader for the pages in view and those of waiting work.
  void AskForPages();

  struct Waiting {
    std::set<qint64> pages;
    std::function<void()> then;
  };

  DataModule& FDm;
  StringGrid& FGrid;
  const QStringList FParams;
  const PagedSource FSource;
  RecordPages FPages;
  std::unique_ptr<PageReader> FReader;
  QTimer* FCountTimer;
  qint64 FKnownRows = 0;
  qint64 FShownRows = 0;
  bool FCounted = false;
  bool FCounting = false;
  qint64 FFirstShown = 0;
  qint64 FLastShown = -1;
  std::vector<Waiting> FWaiting;
  std::vector<qint64> FAsked;
  // Held pages to read again.
  std::set<qint64> FStale;
};
