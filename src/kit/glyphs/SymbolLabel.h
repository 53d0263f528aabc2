#pragma once
// A widget that shows one symbol character (Glyphs) in a colour: the glyph
// part of icon buttons, title bar buttons and menu marks. It takes no mouse
// input; whatever lies under it gets the clicks.
#include <QColor>
#include <QWidget>

#include "kit/glyphs/Glyphs.h"

class SymbolLabel : public QWidget {
  Q_OBJECT
 public:
  explicit SymbolLabel(QWidget* parent = nullptr);

  // The character, its em size in pixels at scale 1 and its clockwise rotation.
  void SetSymbol(Glyphs::SymbolFont font, QChar code, qreal size, qreal rotation);

  QColor Color() const { return FColor; }
  void SetColor(const QColor& color);

  // Multiplies the size; the parent places the label (see Place).
  void SetScale(qreal scale);

  // Covers `box` (parent coordinates) and draws the symbol on its exact
  // centre, also when the box does not fall on whole pixels.
  void Place(const QRectF& box);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Glyphs::SymbolFont FFont = Glyphs::SymbolFont::Webdings;
  QChar FCode;
  qreal FSize = 24;
  qreal FRotation = 0;
  QColor FColor = Qt::black;
  qreal FScale = 1;
  QPointF FCentre;  // in the label's own coordinates
};
