/*
 * Draws one symbol in a widget that lets mouse events through. The setters skip equal values, so
 * an unchanged symbol is not repainted.
 */
#include "kit/SymbolLabel.h"

#include <QPainter>

TSymbolLabel::TSymbolLabel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void TSymbolLabel::SetSymbol(Glyphs::TSymbolFont font, QChar code, qreal size, qreal rotation) {
  if (font == FFont && code == FCode && size == FSize && rotation == FRotation) return;
  FFont = font;
  FCode = code;
  FSize = size;
  FRotation = rotation;
  update();
}

void TSymbolLabel::SetColor(const QColor& color) {
  if (color == FColor) return;
  FColor = color;
  update();
}

void TSymbolLabel::SetScale(qreal scale) {
  if (scale == FScale) return;
  FScale = scale;
  update();
}

void TSymbolLabel::Place(const QRectF& box) {
  const QRect cover = box.toAlignedRect();
  setGeometry(cover);
  // Keeps the fraction that the whole-pixel widget loses: a box from x 10.25 to 30.25 gives a
  // widget from 10 to 31 and a centre at 10.25, not at its middle, 10.5.
  const QPointF centre = box.center() - cover.topLeft();
  if (centre == FCentre) return;
  FCentre = centre;
  update();
}

void TSymbolLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Glyphs::DrawSymbol(painter, FCentre, FFont, FCode, FSize * FScale, FRotation, FColor);
}
