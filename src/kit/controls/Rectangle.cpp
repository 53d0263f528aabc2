/*
 * Paints a plain background box: the fill covers the whole widget first and the outline goes on
 * top, while a setter asks for a repaint only when its value really changes.
 */
#include "kit/controls/Rectangle.h"

#include <QPainter>

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

void Rectangle::SetFill(const QColor& fill) {
  if (fill == FFill) return;
  FFill = fill;
  update();
}

void Rectangle::SetStroke(const QColor& stroke) {
  if (stroke == FStroke) return;
  FStroke = stroke;
  update();
}

void Rectangle::SetStrokeThickness(qreal thickness) {
  if (thickness == FStrokeThickness) return;
  FStrokeThickness = thickness;
  update();
}

void Rectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), FFill);
  if (FStrokeThickness <= 0 || FStroke.alpha() == 0) return;
  // The outline lies inside the bounds, as wide as its thickness.
  const qreal half = FStrokeThickness / 2;
  painter.setPen(QPen(FStroke, FStrokeThickness));
  painter.setBrush(Qt::NoBrush);
  // A pen runs centred on its path, so a thickness of 4 needs the path moved in by 2.
  painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
