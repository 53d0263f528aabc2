#pragma once
// A string grid's selected rows as text: one line per row, in row order,
// its cells separated by tabs, the visible columns in the order they are
// shown. A cell holding a tab or a line break is put in double quotes (its
// own quotes doubled), as spreadsheets read pasted text.
#include <QString>

class StringGrid;

namespace GridClipboard {
// The selected rows (the current row when none is selected); with the
// visible columns' headers as the first line when asked. Empty without
// rows or visible columns.
QString SelectionText(const StringGrid& grid, bool withHeaders);
// Puts that text on the clipboard; nothing happens when it is empty.
void Copy(const StringGrid& grid, bool withHeaders);
}  // namespace GridClipboard
