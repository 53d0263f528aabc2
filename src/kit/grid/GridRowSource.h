#pragma once
// Where a string grid's stored cells come from when it does not hold them
// itself: rows read a part at a time (a large table's pages). The grid asks
// for the cells it shows, tells which rows it shows while painting, and
// before work on a selection (a copy, an edit) has the selected rows read.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class GridRowSource {
 public:
  virtual ~GridRowSource() = default;
  // The stored cell; false while its row has not been read.
  virtual bool StoredCell(int column, int row, std::string_view& utf8, bool& isNull) const = 0;
  // The rows first to last are in view. Called while painting: the source
  // only notes what to read, it does not change the grid here.
  virtual void RowsShown(int first, int last) = 0;
  // Runs `then` once the rows of the ranges can be read, at once when they
  // already can; false when it will not (too many rows: the source says why).
  virtual bool WhenRowsRead(const std::vector<std::pair<int, int>>& ranges, std::function<void()> then) = 0;
};
