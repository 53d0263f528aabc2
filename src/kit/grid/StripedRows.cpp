#include "kit/grid/StripedRows.h"

#include <QPainter>

StripedRowDelegate::StripedRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void StripedRowDelegate::SetBorderColor(const QColor& color) {
  FTint = color.rgba() == 0xFFFFFFFFu ? QColor(Qt::white) : QColor(Qt::black);
}

void StripedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  // The tint goes under the cell's text, so every row's text keeps its colour.
  if (FStriped && index.row() % 2 != 0) {
    painter->save();
    painter->setOpacity(kTintOpacity);
    painter->fillRect(option.rect, FTint);
    painter->restore();
  }
  QStyledItemDelegate::paint(painter, option, index);
}
