#pragma once
// Small shared routines: SQL text helpers, string-grid helpers, window
// placement, the settings-store path and the style lookups.
#include <QRgb>
#include <QString>
#include <QStringList>
#include <Qt>

class QFont;
class QObject;
class QWidget;
class StyleBook;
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

// Hides every column, then shows, for each chosen name in order, the first
// column whose header matches it (trimmed, lower case), each as wide as the
// grid divided by the number of names.
void ShowChosenColumns(TStringGrid& grid, const QStringList& chosen);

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

// ---- Styles -------------------------------------------------------------
//
// A form is a window: a QWidget for which isWindow() is true, pop-up
// windows excepted (they belong to the window that opened them). A form
// carries its style book as a child object.

// The first object below `control`, depth first (a child before its own
// children, those before the next sibling), whose objectName, trimmed and in
// lower case, equals the trimmed lower-case name. None without a control.
QObject* FindStyleElement(QObject* control, const QString& name);

// Font colour of the "text" element of the style's "buttonstyle" resource;
// opaque black when there is no book, no style or no such element.
QRgb ButtonTextColorOf(const StyleBook* book);
// Fill of the style's "backgroundstyle" resource when it is a rectangle;
// opaque white otherwise.
QRgb BackgroundColorOf(const StyleBook* book);

// The style book of a form: the first one among the objects it owns (its
// children first, then deeper). None without a component or a book.
StyleBook* StyleBookOf(QObject* component);
// The form a component belongs to: itself when it is a form, otherwise the
// nearest form among its parents. Qt has no owner apart from the parent, so
// this stands for the form that owns the control. None when there is none.
QWidget* OwnerFormOf(QObject* component);

// Width the text takes when laid out in the font, without a width limit
// (the widest line of a text with line breaks).
qreal TextWidthOf(const QString& text, const QFont& font);

// Repaints the form's background: its first child widget when that is a
// TRectangle; otherwise nothing happens.
void RepaintFormBackground(QWidget* form);

// Header looks of a grid: the height of its column header, the alignment
// of the titles, their colour, and a background of the header's button
// colour laid over the grid's base colour at the given opacity (0 to 1).
void StyleGridHeader(TStringGrid& grid, Qt::Alignment alignment, QRgb textColor, int height,
                     float opacity);

}  // namespace QVUtils
