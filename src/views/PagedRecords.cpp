/*
 * Serves a grid's cells from pages held in memory and asks a reader for those missing. The grid
 * reports its visible rows through RowsShown, AskForPages turns them into an ordered wish list,
 * and PageRead stores what arrives and repaints it. Counting runs beside this: known rows come
 * from the reader, and the shown rows follow them in slices. The reader is made on first need, so
 * a result that fits one page can do without it.
 */
#include "views/PagedRecords.h"

#include <QTimer>
#include <algorithm>

#include "data/DataModule.h"
#include "kit/grid/StringGrid.h"

namespace {
// Pages read beyond the ones in view, on either side, so that scrolling on
// finds its rows read.
constexpr qint64 kPagesAround = 1;
// How often the rows counted so far grow the grid while counting.
constexpr int kCountShowMs = 250;
}  // namespace

PagedRecords::PagedRecords(DataModule& dm, StringGrid& grid, const QStringList& params, PagedSource source,
                           const RowKeys& keys, SqlResult first)
    : FDm(dm), FGrid(grid), FParams(params), FSource(std::move(source)), FPages(keys),
      FCountTimer(new QTimer(this)) {
  // Taken before `first` is moved into the pages on the next line.
  const int rows = first.rowCount;
  FPages.Put(0, std::move(first));
  FKnownRows = rows;
  FShownRows = rows;
  // A first page that is not full, or that reaches the limit, is the
  // whole result.
  FCounted = rows < RecordPages::kPageRows || (FSource.limit >= 0 && rows >= FSource.limit);
  FCountTimer->setInterval(kCountShowMs);
  // The larger number is used, so counting again after a reload does not shrink the grid while the
  // new count is still low.
  connect(FCountTimer, &QTimer::timeout, this, [this] {
    if (FReader) SetKnownRows(std::max(FKnownRows, FReader->Placed()));
  });
}

PagedRecords::~PagedRecords() = default;

PageReader& PagedRecords::Reader() {
  if (!FReader) {
    FReader = std::make_unique<PageReader>(FParams, FSource);
    FReader->PageRead = [this](qint64 page, SqlResult& rows) { PageRead(page, rows); };
    FReader->RowsCounted = [this](qint64 rows) {
      FCountTimer->stop();
      // Set before SetKnownRows, because ShowKnownRows looks at it to decide whether the count may
      // be acknowledged. If slices are still due, the last of them calls CountTaken instead of the
      // line below.
      FCounted = true;
      FCounting = false;
      SetKnownRows(rows);
      if (!Growing()) FReader->CountTaken();
      if (CountEnded) CountEnded();
    };
    FReader->Failed = [this](const QString& message) {
      // While the reader still counts, the count's timer and flag are left alone.
      if (!FReader->Counting()) {
        FCountTimer->stop();
        FCounting = false;
      }
      if (Failed) Failed(message);
    };
  }
  return *FReader;
}

void PagedRecords::StartCount() {
  FCounted = false;
  FCounting = true;
  Reader().Count(true);
  FCountTimer->start();
}

// The rows placed so far stay known, but FCounted stays false since the total was not reached.
void PagedRecords::StopCount() {
  if (!Counting()) return;
  FCounting = false;
  FReader->Count(false);
  FCountTimer->stop();
  SetKnownRows(std::max(FKnownRows, FReader->Placed()));
  if (CountEnded) CountEnded();
}

void PagedRecords::Reload() {
  // With page 3 in view, pages 2 to 4 stay if held and are marked stale: StoredCell goes on
  // answering from them while AskForPages treats them as missing.
  FStale.clear();
  const qint64 firstPage = RecordPages::PageOf(FFirstShown) - kPagesAround;
  const qint64 lastPage = RecordPages::PageOf(std::max(FLastShown, FFirstShown)) + kPagesAround;
  for (qint64 page = std::max<qint64>(firstPage, 0); page <= lastPage; ++page)
    if (FPages.Holds(page)) FStale.insert(page);
  FPages.UnpinAll();
  FPages.KeepOnly(FStale);
  // Without this, a wish list equal to the previous one would be taken as already asked and the
  // pages would not be read again.
  FAsked.clear();
  StartCount();
  AskForPages();
}

void PagedRecords::SetKnownRows(qint64 rows) {
  if (rows == FKnownRows) return;
  // While the grid shows fewer rows than were known, its next slice is on
  // its way: a growth under way goes on at its pace; fewer rows show at once.
  const bool growing = Growing();
  FKnownRows = rows;
  if (growing && rows > FShownRows) return;
  ShowKnownRows();
}

void PagedRecords::ShowKnownRows() {
  // From 1000 shown rows to 2500000 known ones the grid goes to 1001000, 2001000 and 2500000. When
  // fewer rows are known, the minimum drops to them in one step.
  const qint64 shown = std::min(FKnownRows, FShownRows + kRowsPerTurn);
  if (shown != FShownRows) {
    FShownRows = shown;
    if (RowsKnown) RowsKnown(shown);
  }
  if (Growing()) {
    // Checked again when the timer fires, as the known rows may have fallen in between.
    QTimer::singleShot(0, this, [this] {
      if (Growing()) ShowKnownRows();
    });
  } else if (FCounted && FReader) {
    FReader->CountTaken();
  }
}

bool PagedRecords::StoredCell(int column, int row, std::string_view& utf8, bool& isNull) const {
  return FPages.Cell(column, row, utf8, isNull);
}

void PagedRecords::RowsShown(int first, int last) {
  FFirstShown = first;
  FLastShown = last;
  AskForPages();
}

void PagedRecords::AskForPages() {
  std::vector<qint64> wanted;
  auto want = [this, &wanted](qint64 page) {
    // The floor of 1 lets page 0 be asked for even when no rows are known.
    if (page < 0 || page * RecordPages::kPageRows >= std::max<qint64>(FKnownRows, 1)) return;
    if (FPages.Holds(page) && !FStale.count(page)) return;
    if (std::find(wanted.begin(), wanted.end(), page) == wanted.end()) wanted.push_back(page);
  };
  const qint64 firstPage = RecordPages::PageOf(FFirstShown);
  const qint64 lastPage = RecordPages::PageOf(std::max(FLastShown, FFirstShown));
  // The order is the priority: pages in view, then those that waiting work needs, then the
  // neighbours.
  for (qint64 page = firstPage; page <= lastPage; ++page) want(page);
  for (const Waiting& waiting : FWaiting)
    for (const qint64 page : waiting.pages) want(page);
  for (qint64 around = 1; around <= kPagesAround; ++around) {
    want(lastPage + around);
    want(firstPage - around);
  }
  std::set<qint64> keep;
  for (const Waiting& waiting : FWaiting) keep.insert(waiting.pages.begin(), waiting.pages.end());
  FPages.DropFar(firstPage, keep);
  if (wanted == FAsked) return;
  FAsked = wanted;
  if (!wanted.empty() || FReader) Reader().Want(wanted);
}

void PagedRecords::PageRead(qint64 page, SqlResult& rows) {
  FPages.Put(page, std::move(rows));
  FStale.erase(page);
  FAsked.erase(std::remove(FAsked.begin(), FAsked.end(), page), FAsked.end());
  const int first = static_cast<int>(page * RecordPages::kPageRows);
  FGrid.RefreshRows(first, first + RecordPages::kPageRows - 1);
  // Work that waited for its rows runs once all of them are held.
  std::vector<std::function<void()>> ready;
  for (auto waiting = FWaiting.begin(); waiting != FWaiting.end();) {
    waiting->pages.erase(page);
    if (waiting->pages.empty()) {
      // Moved out of the list before it is called, so the work may itself call WhenRowsRead and
      // change FWaiting.
      ready.push_back(std::move(waiting->then));
      waiting = FWaiting.erase(waiting);
    } else {
      ++waiting;
    }
  }
  AskForPages();
  for (const std::function<void()>& then : ready) then();
}

bool PagedRecords::WhenRowsRead(const std::vector<std::pair<int, int>>& ranges, std::function<void()> then) {
  qint64 rows = 0;
  std::set<qint64> missing;
  for (const auto& [first, last] : ranges) {
    // Rows past the known ones are left out: of 490 to 520 with 500 known rows, 10 count. A range
    // wholly past the end needs no page, as with rows added by the user.
    const int readLast = static_cast<int>(std::min<qint64>(last, FKnownRows - 1));
    if (readLast < first) continue;
    rows += readLast - first + 1;
    if (rows > kMostRowsAtOnce) {
      FDm.ShowMessage(QStringLiteral(" 所选的记录太多, 一次最多处理 %1 条记录; 更多的记录请在 SQL 页面中处理 ")
                          .arg(kMostRowsAtOnce));
      return false;
    }
    for (qint64 page = RecordPages::PageOf(first); page <= RecordPages::PageOf(readLast); ++page)
      if (!FPages.Holds(page)) missing.insert(page);
  }
  if (missing.empty()) {
    // With nothing missing the work runs before this returns; otherwise PageRead runs it later.
    // Both answer true, and false means it was refused and will not run.
    then();
    return true;
  }
  FWaiting.push_back({std::move(missing), std::move(then)});
  AskForPages();
  return true;
}
