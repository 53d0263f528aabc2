/*
 * Paints a fill and up to four stroke bands over the whole widget. Each setter stores its value
 * and asks for a repaint only when the value changed, and paintEvent draws from the stored state
 * alone.
 */
#include "kit/controls/ControlOutline.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

ControlOutline::ControlOutline(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void ControlOutline::SetFill(const QBrush& value) {
  if (value == FFill) return;
  FFill = value;
  update();
}

void ControlOutline::SetStroke(const QPen& value) {
  if (value == FStroke) return;
  FStroke = value;
  update();
}

void ControlOutline::SetSides(Qt::Edges value) {
  if (value == FSides) return;
  FSides = value;
  update();
}

void ControlOutline::SetOpacity(qreal value) {
  // NaN would pass through the clamp and compare unequal to any stored opacity, so it is dropped
  // first.
  if (std::isnan(value)) return;
  value = std::clamp(value, 0.0, 1.0);
  if (value == FOpacity) return;
  FOpacity = value;
  update();
}

void ControlOutline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(FOpacity);
  painter.fillRect(rect(), FFill);
  const qreal thickness = FStroke.widthF();
  // A pen of width 0 draws no stroke here; the fill is already painted by then.
  if (FSides == Qt::Edges() || thickness <= 0 || FStroke.style() == Qt::NoPen) return;
  // Each side is a band of the stroke's width along the inside of its edge;
  // bands do not overlap, so corners are not drawn twice at part opacity.
  const QRectF box(rect());
  const qreal top = FSides & Qt::TopEdge ? thickness : 0;
  const qreal bottom = FSides & Qt::BottomEdge ? thickness : 0;
  const QBrush ink = FStroke.brush();
  if (top > 0) painter.fillRect(QRectF(box.left(), box.top(), box.width(), top), ink);
  if (bottom > 0) painter.fillRect(QRectF(box.left(), box.bottom() - bottom, box.width(), bottom), ink);
  // The side bands fit between the top and bottom ones: with all sides, a stroke of 3 and a box 40
  // high, they start at 3 and are 34 high.
  const QRectF middle(box.left(), box.top() + top, box.width(), box.height() - top - bottom);
  if (FSides & Qt::LeftEdge) painter.fillRect(QRectF(middle.left(), middle.top(), thickness, middle.height()), ink);
  if (FSides & Qt::RightEdge)
    painter.fillRect(QRectF(middle.right() - thickness, middle.top(), thickness, middle.height()), ink);
}
