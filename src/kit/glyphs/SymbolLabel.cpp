/*
 * Each setter stores its value and schedules a repaint only when that value differs; paintEvent
 * then draws the symbol from the stored state.
 */
#include "kit/glyphs/SymbolLabel.h"

#include <QPainter>

SymbolLabel::SymbolLabel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void SymbolLabel::SetSymbol(Glyphs::SymbolFont font, QChar code, qreal size, qreal rotation) {
  if (font == FFont && code == FCode && size == FSize && rotation == FRotation) return;
  FFont = font;
  FCode = code;
  FSize = size;
  FRotation = rotation;
  update();
}

void SymbolLabel::SetColor(const QColor& color) {
  if (color == FColor) return;
  FColor = color;
  update();
}

void SymbolLabel::SetScale(qreal scale) {
  if (scale == FScale) return;
  FScale = scale;
  update();
}

void SymbolLabel::Place(const QRectF& box) {
  const QRect cover = box.toAlignedRect();
  setGeometry(cover);
  // The widget covers whole pixels while the centre stays fractional: x 10.5 and width 20 give a
  // cover starting at 10 and a centre at 10.5 inside it.
  const QPointF centre = box.center() - cover.topLeft();
  if (centre == FCentre) return;
  FCentre = centre;
  update();
}

void SymbolLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Glyphs::DrawSymbol(painter, FCentre, FFont, FCode, FSize * FScale, FRotation, FColor);
}
