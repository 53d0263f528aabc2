/*
 * Marks cells in two stages: initStyleOption changes the text, font, palette and background a cell
 * is drawn with, and paint lays the corner triangle over the result. Both ask the grid's overlay
 * anew by the index's column and row, so no cell state is kept here.
 */
#include "kit/grid/CellMarksDelegate.h"

#include <QPainter>
#include <QPainterPath>

#include "kit/grid/GridOverlay.h"
#include "kit/grid/StringGrid.h"

namespace {
GridOverlay::Cell OverlayCell(const StringGrid& grid, const QModelIndex& index) {
  const GridOverlay* overlay = grid.Overlay();
  return overlay ? overlay->CellAt(index.column(), index.row()) : GridOverlay::Cell();
}

// Halfway between the text and its background: readable, yet plainly not
// a value of the cell.
QColor Greyed(const QPalette& palette, QPalette::ColorRole text, QPalette::ColorRole background) {
  // Black on white, 0 and 255, gives 127 in each channel.
  const QColor a = palette.color(text);
  const QColor b = palette.color(background);
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}
}  // namespace

// The accent is read once; a later palette change reaches it only through SetAccentColor.
CellMarksDelegate::CellMarksDelegate(const StringGrid& grid, QObject* parent)
    : StripedRowDelegate(parent), FGrid(grid), FAccent(grid.palette().color(QPalette::Highlight)) {}

void CellMarksDelegate::SetAccentColor(const QColor& color) { FAccent = color; }

void CellMarksDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  StripedRowDelegate::initStyleOption(option, index);
  const GridOverlay::Cell cell = OverlayCell(FGrid, index);
  const bool isDefault = cell.mark == GridOverlay::Mark::Default;
  // Default is tested first, so a cell that is both default and NULL shows "(默认)".
  if (isDefault || FGrid.IsNull(index.column(), index.row())) {
    option->text = isDefault ? QStringLiteral("(默认)") : QStringLiteral("NULL");
    // The style draws the text only with this feature set, which must not depend on the model
    // having supplied one.
    option->features |= QStyleOptionViewItem::HasDisplay;
    option->font.setItalic(true);
    option->palette.setColor(QPalette::Text, Greyed(option->palette, QPalette::Text, QPalette::Base));
    // Selected cells are drawn with HighlightedText on Highlight, so they need a grey of their
    // own.
    option->palette.setColor(QPalette::HighlightedText, Greyed(option->palette, QPalette::HighlightedText, QPalette::Highlight));
  }
  if (cell.mark == GridOverlay::Mark::Pending) {
    QColor tint = FAccent;
    tint.setAlphaF(static_cast<float>(kPendingOpacity));
    option->backgroundBrush = tint;
  }
  if (const GridOverlay* overlay = FGrid.Overlay(); overlay && overlay->RowStruck(index.row()))
    option->font.setStrikeOut(true);
}

void CellMarksDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  StripedRowDelegate::paint(painter, option, index);
  if (OverlayCell(FGrid, index).mark != GridOverlay::Mark::Pending) return;
  // The corner mark stays seen on a selected cell, where the tint is not.
  const qreal side = std::max(4.0, option.rect.height() / 3.0);
  const QRectF cellRect(option.rect);
  // Both legs are `side` long: 8 at a row height of 24, and 4 at 12 or less.
  QPainterPath corner;
  corner.moveTo(cellRect.right() + 1 - side, cellRect.top());
  corner.lineTo(cellRect.right() + 1, cellRect.top());
  corner.lineTo(cellRect.right() + 1, cellRect.top() + side);
  corner.closeSubpath();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(corner, FAccent);
  painter->restore();
}
