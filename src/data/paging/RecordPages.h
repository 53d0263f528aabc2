#pragma once
// The pages of a paged read that the records grid holds, on the window's
// thread: each page's cells (as the grid shows them) and its rows' keys.
// Pages far from the rows in view are let go once more than a bound of
// pages or bytes is held, except the pages pinned because rows on them
// have changes not yet written or are being worked on.
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "data/edit/RowKeys.h"
#include "data/engine/SqlQuery.h"
#include "data/paging/PagedTable.h"

class RecordPages {
 public:
  static constexpr int kPageRows = PagedTable::kPageRows;
  static qint64 PageOf(qint64 row) { return row / kPageRows; }

  // `keys` describes the rows' keys (the last columns of every page read).
  explicit RecordPages(const RowKeys& keys, int heldPages = 64, qint64 heldBytes = qint64(64) << 20);

  // A page read: its rows, the keys after the table's columns.
  void Put(qint64 page, SqlResult rows);
  bool Holds(qint64 page) const { return FPages.count(page) > 0; }
  // The rows of a held page (the first page's columns name the table's).
  const SqlResult* Rows(qint64 page) const;
  // A held row's cell; false when its page is not held or the page ended
  // before it.
  bool Cell(int column, qint64 row, std::string_view& utf8, bool& isNull) const;
  // Per column: some page read so far held a BLOB in it.
  const std::vector<bool>& BlobColumns() const { return FBlobColumns; }

  // The keys of the held rows among `rows`, numbered as in the grid.
  RowKeys KeysOf(const std::vector<int>& rows) const;
  // A row read again (the table's columns, then its key as the records
  // statement selects it) replaces the held one.
  void ReplaceRow(qint64 row, const SqlResult& read, int readRow);

  // Pinned pages stay until unpinned, whatever the bound.
  void Pin(qint64 row) { FPinned.insert(PageOf(row)); }
  void UnpinAll() { FPinned.clear(); }
  // Lets pages go, farthest from `nearPage` first, until the bound holds;
  // the pages in `keep` stay too.
  void DropFar(qint64 nearPage, const std::set<qint64>& keep = {});
  // Whether the row is held (its page is, and reached that far).
  bool HoldsRow(qint64 row) const {
    int at = 0;
    return Find(row, at) != nullptr;
  }
  // Lets every page go but these.
  void KeepOnly(const std::set<qint64>& pages);
  int HeldPages() const { return static_cast<int>(FPages.size()); }

 private:
  struct Page {
    SqlResult cells;
    RowKeys keys;
    qint64 bytes = 0;
  };
  const Page* Find(qint64 row, int& at) const;

  const RowKeys FShape;
  const int FHeldPages;
  const qint64 FHeldBytes;
  std::map<qint64, Page> FPages;
  std::set<qint64> FPinned;
  std::vector<bool> FBlobColumns;
  qint64 FBytes = 0;
};
