#pragma once
// A string grid's selection as text: one line per row, in row order, its
// cells separated by tabs, the columns in the order they are shown. A cell
// holding a tab, a line break or starting with a double quote is put in
// double quotes (its own quotes doubled), as spreadsheets read pasted text.
// ParseBlock reads such a block back.
#include <QList>
#include <QString>
#include <QStringList>

class StringGrid;

namespace GridClipboard {
// Whole rows: the selected rows (the current row when none is selected)
// with the visible columns. Single cells: the block of the rows and the
// columns that hold a selected cell. With those columns' headers as the
// first line when asked. Empty without rows or columns.
QString SelectionText(const StringGrid& grid, bool withHeaders);
// Puts that text on the clipboard, once the selected rows are read;
// nothing happens when it is empty.
void Copy(StringGrid& grid, bool withHeaders);
// The rows of a block of text, each a list of its fields: fields end at a
// tab, rows at LF or CRLF (a last line end adds no row). A field that
// starts with a double quote and has its closing one reads whole, tabs,
// line breaks and doubled quotes included; any other quote is a character.
QList<QStringList> ParseBlock(const QString& text);
}  // namespace GridClipboard
