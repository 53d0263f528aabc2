/*
 * Keeps the pages in a map by page number, each with its cells, its rows' keys and a byte size
 * measured as it is put in. A grid row is found by splitting its number into a page and an offset,
 * and lookups of a row that is not held come back empty. Put never lets other pages go: the bound
 * on pages and bytes is applied by DropFar alone, so that has to be called after pages are put.
 */
#include "data/paging/RecordPages.h"

#include <algorithm>
#include <cstdlib>

namespace {
qint64 TextBytes(const SqlResult& rows) {
  qint64 bytes = 0;
  for (const CellColumn& column : rows.columns) bytes += column.TextBytes();
  return bytes;
}
}  // namespace

RecordPages::RecordPages(const RowKeys& keys, int heldPages, qint64 heldBytes)
    : FShape(keys.Shape()), FHeldPages(heldPages), FHeldBytes(heldBytes) {}

void RecordPages::Put(qint64 page, SqlResult rows) {
  Page held;
  held.keys = FShape;
  held.keys.TakeFrom(rows);
  // The flags only grow and are never cleared, so a column stays marked after the page that held
  // its BLOB is gone.
  if (FBlobColumns.size() < rows.hasBlob.size()) FBlobColumns.resize(rows.hasBlob.size());
  for (std::size_t column = 0; column < rows.hasBlob.size(); ++column)
    if (rows.hasBlob[column]) FBlobColumns[column] = true;
  // Measured before the move below, after which the content of rows can't be relied on.
  held.bytes = TextBytes(rows);
  held.cells = std::move(rows);
  const auto old = FPages.find(page);
  // emplace leaves an existing entry as it is, so without this erase a page read again would keep
  // its old rows while the new bytes were added.
  if (old != FPages.end()) {
    FBytes -= old->second.bytes;
    FPages.erase(old);
  }
  FBytes += held.bytes;
  FPages.emplace(page, std::move(held));
}

const SqlResult* RecordPages::Rows(qint64 page) const {
  const auto held = FPages.find(page);
  return held == FPages.end() ? nullptr : &held->second.cells;
}

// Row 600 is offset 88 of page 2 (600 = 2 * 256 + 88); a last page of 50 rows gives null for it.
// The pointer holds until that page is erased or replaced.
const RecordPages::Page* RecordPages::Find(qint64 row, int& at) const {
  const auto held = FPages.find(PageOf(row));
  if (held == FPages.end()) return nullptr;
  at = static_cast<int>(row % kPageRows);
  return at < held->second.cells.rowCount ? &held->second : nullptr;
}

bool RecordPages::Cell(int column, qint64 row, std::string_view& utf8, bool& isNull) const {
  int at = 0;
  const Page* page = Find(row, at);
  if (!page || column < 0 || column >= static_cast<int>(page->cells.columns.size())) return false;
  const CellColumn& cells = page->cells.columns[static_cast<std::size_t>(column)];
  isNull = cells.IsNull(at);
  utf8 = cells.Utf8(at);
  return true;
}

RowKeys RecordPages::KeysOf(const std::vector<int>& rows) const {
  RowKeys keys = FShape;
  for (const int row : rows) {
    int at = 0;
    if (const Page* page = Find(row, at)) keys.CopyRow(row, page->keys, at);
  }
  return keys;
}

void RecordPages::ReplaceRow(qint64 row, const SqlResult& read, int readRow) {
  const auto held = FPages.find(PageOf(row));
  if (held == FPages.end()) return;
  Page& page = held->second;
  const int at = static_cast<int>(row % kPageRows);
  if (at >= page.cells.rowCount) return;
  for (std::size_t column = 0; column < page.cells.columns.size() && column < read.columns.size(); ++column) {
    const CellColumn& from = read.columns[column];
    if (from.IsNull(readRow)) page.cells.columns[column].SetNull(at);
    else page.cells.columns[column].Set(at, from.Utf8(readRow));
  }
  page.keys.SetRow(at, read, readRow);
}

// Each round scans for the one page farthest away. At equal distance the lower number goes first:
// near page 10, page 7 goes before 13. The near, pinned and kept pages are passed over, so the
// bound may still be exceeded on return.
void RecordPages::DropFar(qint64 nearPage, const std::set<qint64>& keep) {
  while (static_cast<int>(FPages.size()) > FHeldPages || FBytes > FHeldBytes) {
    auto farthest = FPages.end();
    for (auto page = FPages.begin(); page != FPages.end(); ++page) {
      if (page->first == nearPage || FPinned.count(page->first) || keep.count(page->first)) continue;
      if (farthest == FPages.end() || std::llabs(page->first - nearPage) > std::llabs(farthest->first - nearPage))
        farthest = page;
    }
    if (farthest == FPages.end()) return;
    FBytes -= farthest->second.bytes;
    FPages.erase(farthest);
  }
}

// Pins are not looked at here: a pinned page goes too unless it is in the set.
void RecordPages::KeepOnly(const std::set<qint64>& pages) {
  for (auto page = FPages.begin(); page != FPages.end();) {
    if (pages.count(page->first)) {
      ++page;
      continue;
    }
    FBytes -= page->second.bytes;
    page = FPages.erase(page);
  }
}
