#pragma once
// Draws a menu entry (MenuButton) in its unscaled coordinates: the
// parts it shows, in its font colour, faded when disabled. Marks and arrow
// are vector shapes, pictures are taken at the drawn size and text is set
// at the scaled font size, so the entry stays crisp at any menu scale.
#include <QRectF>
#include <QSizeF>

class QPainter;
class QPixmap;
class MenuButton;

class MenuButtonPainter {
 public:
  // `size` is the entry's unscaled size; `scale` maps it onto the widget.
  MenuButtonPainter(const MenuButton& button, const QSizeF& size, qreal scale);
  void Paint(QPainter& painter) const;

 private:
  QRectF MarkArea() const;
  QRectF TextArea() const;
  void PaintMarks(QPainter& painter) const;
  void PaintPicture(QPainter& painter, const QPixmap& picture, const QRectF& box) const;
  void PaintTick(QPainter& painter) const;
  void PaintArrow(QPainter& painter) const;
  void PaintTexts(QPainter& painter) const;
  void PaintSeparator(QPainter& painter) const;

  const MenuButton& FButton;
  QSizeF FSize;
  qreal FScale;
};
