#pragma once
// Small shared routines: SQL text helpers, string-grid helpers, window
// placement and the settings-store path.
#include <QString>
#include <QStringList>

class QWidget;
class TStringGrid;

namespace QVUtils {

// Removes every leading and trailing character whose code is 32 or less.
QString TrimControl(const QString& text);

// Line breaks become blanks and every run of blanks becomes one blank.
// Nothing is trimmed; tabs stay as they are.
QString CollapseWhitespace(const QString& text);

// The first non-empty word after the first word equal to the keyword
// (both trimmed, compared upper-cased); empty when there is none.
QString WordAfterKeyword(const QString& keyword, const QStringList& words);

// The table a SELECT, DELETE, INSERT, UPDATE, CREATE, ALTER or DROP
// statement names: the whole blank-delimited word after FROM / INTO /
// UPDATE / TABLE, punctuation included; empty for any other statement.
QString TableNameFromSQL(const QString& statement);

// Lays a CREATE statement out over several lines (carriage-return breaks):
// one line for the head, then one line per column inside the first
// parenthesis, indented by 30 blanks.
QString FormatCreateTableText(const QString& statement);

// Empties every cell and sets the row count to 0 in one update batch;
// the columns stay.
void ClearGridRows(TStringGrid& grid);
// Removes every column of the grid, and with them all cells.
void ClearGridColumns(TStringGrid& grid);

// Removes the selected row; selects the row that took its place (the new
// last row when the last one was deleted). Nothing happens without rows.
void DeleteSelectedGridRow(TStringGrid& grid);
// Swap the selected row with its neighbour and keep it selected.
void MoveGridRowUp(TStringGrid& grid);
void MoveGridRowDown(TStringGrid& grid);

// Places the window in the middle of its screen (truncated coordinates).
void CentreOnScreen(QWidget& window);

// Path of the settings store: <app data>/<folder word>/<program>/<program>.DAT,
// where the program is the executable's base name; the folder is created.
QString BuildSettingsStorePath(const QString& folderWord);

}  // namespace QVUtils
