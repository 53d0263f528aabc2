/*
 * Helpers that work on a grid through its public methods and keep no state. Row operations read
 * the current row first, change the rows, then set the current row again, because a change may
 * reset the model and lose it. Column changes are gathered in one update batch, so the view is
 * rebuilt once.
 */
#include "kit/grid/GridUtils.h"

#include <cmath>

#include <QHeaderView>

#include "base/TextUtils.h"
#include "kit/grid/StringGrid.h"

using TextUtils::TrimControl;

namespace {
QString SheetColour(const QColor& colour) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}
}  // namespace

namespace GridUtils {

void ClearGridRows(StringGrid& grid) {
  grid.BeginUpdate();
  // Inside the batch this ends in a model reset instead of a row removal, so ColumnsChanged
  // follows when the outermost batch closes.
  grid.SetRowCount(0);
  grid.EndUpdate();
}

void ClearGridColumns(StringGrid& grid) { grid.ClearColumns(); }

void ShowChosenColumns(StringGrid& grid, const QStringList& chosen) {
  grid.BeginUpdate();
  for (int column = 0; column < grid.ColumnCount(); ++column) grid.SetColumnVisible(column, false);
  // The width is shared by the number of names, found or not: 600 pixels and 3 names give 200
  // each, even if only two match. An empty list leaves every column hidden.
  const float width = chosen.isEmpty() ? 0 : static_cast<float>(grid.viewport()->width()) / chosen.size();
  for (const QString& name : chosen) {
    for (int column = 0; column < grid.ColumnCount(); ++column) {
      if (TrimControl(grid.Header(column)).toLower() != TrimControl(name).toLower()) continue;
      grid.SetColumnVisible(column, true);
      grid.SetColumnWidth(column, width);
      break;
    }
  }
  grid.EndUpdate();
}

void DeleteSelectedGridRow(StringGrid& grid) {
  const int rows = grid.RowCount();
  const int selected = grid.Row();
  if (rows == 0 || selected < 0 || selected >= rows) return;
  grid.RemoveRow(selected);
  // With 5 rows, deleting row 4 selects row 3; deleting the only row passes -1, which clears the
  // current cell.
  grid.SetRow(selected < grid.RowCount() ? selected : grid.RowCount() - 1);
}

void MoveGridRowUp(StringGrid& grid) {
  const int selected = grid.Row();
  if (selected <= 0 || selected >= grid.RowCount()) return;
  grid.SwapRows(selected, selected - 1);
  grid.SetRow(selected - 1);
}

void MoveGridRowDown(StringGrid& grid) {
  const int selected = grid.Row();
  if (selected < 0 || selected >= grid.RowCount() - 1) return;
  grid.SwapRows(selected, selected + 1);
  grid.SetRow(selected + 1);
}

void StyleGridHeader(StringGrid& grid, Qt::Alignment alignment, QRgb textColor, int height,
                     float opacity) {
  QHeaderView* header = grid.horizontalHeader();
  header->setFixedHeight(grid.HeightAtFont(height));
  header->setDefaultAlignment(alignment);
  // The section background is a shade laid over the grid's base: the
  // header's button colour when the titles stand out against it, otherwise
  // black under light titles and white under dark ones, and never so faint
  // that the titles could not be read.
  const QColor base = grid.palette().color(QPalette::Base);
  // The colour's alpha counts, so an opaque title needs alpha 255 in textColor.
  const QColor text = QColor::fromRgba(textColor);
  QColor button = header->palette().color(QPalette::Button);
  qreal a = qBound(0.0, qreal(opacity), 1.0);
  // Black titles (lightness 0) on a button of 0.3 are too close, so the shade turns white; an
  // opacity of 0.2 is then raised to 0.55.
  if (std::abs(button.lightnessF() - text.lightnessF()) < 0.5) {
    button = text.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    a = std::max(a, 0.55);
  }
  // The blend is worked out here and comes out opaque: base 0 and button 1 at 0.55 give 0.55.
  const QColor background = QColor::fromRgbF(base.redF() * (1 - a) + button.redF() * a,
                                             base.greenF() * (1 - a) + button.greenF() * a,
                                             base.blueF() * (1 - a) + button.blueF() * a);
  // A complete section look, so that no native gradient is mixed in.
  const QString sheet =
      QStringLiteral("QHeaderView::section { color: %1; background-color: %2; padding: 0 6px; border: none;"
                     " border-right: 1px solid %3; border-bottom: 1px solid %3; }")
          .arg(SheetColour(QColor::fromRgba(textColor)), SheetColour(background),
               SheetColour(header->palette().color(QPalette::Mid)));
  // Setting a style sheet restyles the header, so an unchanged one is not set again.
  if (header->styleSheet() != sheet) header->setStyleSheet(sheet);
}

}  // namespace GridUtils
