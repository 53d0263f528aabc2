#include "kit/grid/StripedRows.h"

#include <QPainter>

StripedRowDelegate::StripedRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void StripedRowDelegate::SetBorderColor(const QColor& color) {
  FTint = color.rgba() == 0xFFFFFFFFu ? QColor(Qt::white) : QColor(Qt::black);
}

void StripedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (index.row() % 2 == 0) return;
  painter->save();
  painter->setOpacity(kTintOpacity);
  painter->fillRect(option.rect, FTint);
  painter->restore();
}
