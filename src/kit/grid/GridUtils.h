#pragma once
// Operations on a string grid's rows, columns and header.
#include <QRgb>
#include <QStringList>
#include <Qt>

class StringGrid;

namespace GridUtils {

// Empties every cell and sets the row count to 0 in one update batch;
// the columns stay.
void ClearGridRows(StringGrid& grid);
// Removes every column of the grid, and with them all cells.
void ClearGridColumns(StringGrid& grid);

// Hides every column, then shows, for each chosen name in order, the first
// column whose header matches it (trimmed, lower case), each as wide as the
// grid divided by the number of names.
void ShowChosenColumns(StringGrid& grid, const QStringList& chosen);

// Removes the selected row; selects the row that took its place (the new
// last row when the last one was deleted). Nothing happens without rows.
void DeleteSelectedGridRow(StringGrid& grid);
// Swap the selected row with its neighbour and keep it selected.
void MoveGridRowUp(StringGrid& grid);
void MoveGridRowDown(StringGrid& grid);

// Header looks of a grid: the height of its column header (grown with the
// grid's font as its rows grow), the alignment of the titles, their colour,
// and a background of the header's button colour laid over the grid's base
// colour at the given opacity (0 to 1).
void StyleGridHeader(StringGrid& grid, Qt::Alignment alignment, QRgb textColor, int height, float opacity);

}  // namespace GridUtils
