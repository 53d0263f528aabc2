/*
 * Paints the title text on one line, shortened with an ellipsis when it does not fit. The setters
 * store a value and ask for a repaint only if it changed.
 */
#include "kit/chrome/TitleCaption.h"

#include <QPainter>

TitleCaption::TitleCaption(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("F_Caption"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont larger = font();
  // QFontInfo gives the real pixel size; the font's own pixelSize is -1 when it was set in points.
  larger.setPixelSize(QFontInfo(larger).pixelSize() + kFontGrowth);
  setFont(larger);
}

void TitleCaption::SetText(const QString& text) {
  if (text == FText) return;
  FText = text;
  update();
}

void TitleCaption::SetColor(const QColor& color) {
  if (color == FColor) return;
  FColor = color;
  update();
}

void TitleCaption::SetPlacement(bool centred, int leftMargin) {
  if (centred == FCentred && leftMargin == FLeftMargin) return;
  FCentred = centred;
  FLeftMargin = leftMargin;
  update();
}

void TitleCaption::paintEvent(QPaintEvent*) {
  if (FText.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(FColor);
  // Centring uses the space right of the margin: at width 400 and margin 40 the middle is 220, not
  // 200.
  const QRect area = rect().adjusted(FLeftMargin, 0, 0, 0);
  const QString shown = fontMetrics().elidedText(FText, Qt::ElideRight, area.width());
  painter.drawText(area, (FCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                   shown);
}
