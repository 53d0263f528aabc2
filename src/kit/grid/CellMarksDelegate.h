#pragma once
// Striped cells of a grid whose cells may be NULL or lie under an editing
// layer: a NULL cell shows a greyed, italic "NULL" (an empty text shows
// nothing); a cell marked Default a greyed, italic "(默认)"; a pending
// cell a tint of the accent colour under its text and a filled triangle in
// its top right corner; a row marked for deletion is struck through.
#include "kit/grid/StripedRows.h"

class StringGrid;

class CellMarksDelegate : public StripedRowDelegate {
  Q_OBJECT
 public:
  static constexpr qreal kPendingOpacity = 0.25;
  // The grid is read for NULL cells and its overlay. The accent starts as
  // the grid's highlight colour.
  explicit CellMarksDelegate(const StringGrid& grid, QObject* parent = nullptr);

  void SetAccentColor(const QColor& color);
  QColor AccentColor() const { return FAccent; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  const StringGrid& FGrid;
  QColor FAccent;
};
