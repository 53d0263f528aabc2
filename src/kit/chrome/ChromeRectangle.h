#pragma once
// A rectangle of a window's own chrome (body, border, title strip, button
// backgrounds): the fill and outline of Rectangle drawn at an opacity, with
// rounded corners where asked, or a picture stretched over it in place of
// the fill.
#include <QFlags>
#include <QPixmap>

#include "kit/controls/Rectangle.h"

enum Corner { crTopLeft = 0x1, crTopRight = 0x2, crBottomLeft = 0x4, crBottomRight = 0x8 };
Q_DECLARE_FLAGS(CornerSet, Corner)
Q_DECLARE_OPERATORS_FOR_FLAGS(CornerSet)

class ChromeRectangle : public Rectangle {
  Q_OBJECT
 public:
  static constexpr CornerSet kAllCorners = CornerSet(crTopLeft | crTopRight | crBottomLeft | crBottomRight);

  // No outline, a transparent fill, fully opaque, square corners.
  explicit ChromeRectangle(QWidget* parent = nullptr);

  qreal Opacity() const { return FOpacity; }
  void SetOpacity(qreal opacity);
  // Radius of the rounded corners; only the corners in Corners are rounded.
  qreal Radius() const { return FRadius; }
  void SetRadius(qreal radius);
  CornerSet Corners() const { return FCorners; }
  void SetCorners(CornerSet corners);
  // Drawn stretched over the whole shape instead of the fill; none when null.
  QPixmap Picture() const { return FPicture; }
  void SetPicture(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal FOpacity = 1;
  qreal FRadius = 0;
  CornerSet FCorners = kAllCorners;
  QPixmap FPicture;
};
