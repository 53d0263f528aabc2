/*
 * Draws rows as usual, then lays a tint at kTintOpacity over the odd-numbered ones.
 */
#include "kit/StripedRows.h"

#include <QPainter>

TStripedRowDelegate::TStripedRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TStripedRowDelegate::SetBorderColor(const QColor& color) {
  // Only opaque white gives a white tint; any other colour gives a black one.
  FTint = color.rgba() == 0xFFFFFFFFu ? QColor(Qt::white) : QColor(Qt::black);
}

void TStripedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (index.row() % 2 == 0) return;
  painter->save();
  painter->setOpacity(kTintOpacity);
  painter->fillRect(option.rect, FTint);
  painter->restore();
}
