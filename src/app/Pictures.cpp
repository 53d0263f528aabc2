/*
 * Paints the icons of the tree and the menu in code instead of loading them. Each icon is a
 * function that draws shapes in a 32 x 32 box, and an icon engine scales that box to the size Qt
 * asks for. Menu icons are mostly layered: a base picture such as a cylinder, a grid or a record
 * strip, then a round badge with a sign on top. The two factories append the icons in a fixed
 * order, and since other code picks them by index, that order must not change.
 */
#include "app/Pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "kit/glyphs/ImageList.h"

namespace {
using Drawing = std::function<void(QPainter&)>;

// Paints a drawing made for a 32 x 32 box into whatever size is asked.
class VectorIconEngine : public QIconEngine {
 public:
  explicit VectorIconEngine(Drawing drawing) : FDrawing(std::move(drawing)) {}
  // Moves the origin to the rectangle's corner and scales, so drawings never need to know the real
  // size: in a 16 x 16 rectangle the factor is 0.5 and a point at 24 lands 12 pixels from the
  // corner. Width and height scale separately, so a rectangle that is not square stretches the
  // picture. Save and restore keep these changes out of the caller's painter.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 32.0, rect.height() / 32.0);
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    FDrawing(*painter);
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap has undefined content, so it is cleared first; what the drawing does not touch
    // stays see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  // QIcon asks for a clone when a shared icon has to detach; the clone holds its own copy of the
  // drawing.
  QIconEngine* clone() const override { return new VectorIconEngine(FDrawing); }

 private:
  Drawing FDrawing;
};

// The QIcon takes ownership of the engine, so nothing here deletes it.
QIcon Icon(Drawing drawing) { return QIcon(new VectorIconEngine(std::move(drawing))); }

const QColor kBlue(0x2F, 0x80, 0xED);
const QColor kDarkBlue(0x1B, 0x4F, 0x9C);
const QColor kGreen(0x27, 0xAE, 0x60);
const QColor kRed(0xE0, 0x4F, 0x3F);
const QColor kAmber(0xF2, 0x99, 0x1E);
const QColor kGrey(0x7A, 0x86, 0x94);

// A database cylinder in the box's left part.
void Cylinder(QPainter& p, const QRectF& box) {
  // The full height of the lid's ellipse. For the tree's box (top 3, height 26) it is 5.72, so the
  // straight sides run from 5.86 to 26.14.
  const qreal rim = box.height() * 0.22;
  QPainterPath body;
  body.moveTo(box.left(), box.top() + rim / 2);
  body.lineTo(box.left(), box.bottom() - rim / 2);
  // Path angles are in degrees, counter-clockwise from three o'clock: starting at 180 and sweeping
  // 180 passes through the bottom and ends at the right side.
  body.arcTo(QRectF(box.left(), box.bottom() - rim, box.width(), rim), 180, 180);
  body.lineTo(box.right(), box.top() + rim / 2);
  // The negative sweep runs clockwise through the lower half of the lid's ellipse back to the left
  // side; the lid painted afterwards covers this edge.
  body.arcTo(QRectF(box.left(), box.top(), box.width(), rim), 0, -180);
  QLinearGradient fill(box.topLeft(), box.topRight());
  fill.setColorAt(0, kDarkBlue);
  fill.setColorAt(0.45, kBlue);
  fill.setColorAt(1, kDarkBlue);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(body);
  p.setBrush(kBlue.lighter(140));
  p.drawEllipse(QRectF(box.left(), box.top(), box.width(), rim));
  p.setPen(QPen(kBlue.lighter(160), 1.2));
  p.setBrush(Qt::NoBrush);
  for (qreal band : {0.42, 0.66}) {
    const qreal y = box.top() + box.height() * band;
    // Unlike the path's arcs, drawArc counts in sixteenths of a degree, hence the factor 16.
    p.drawArc(QRectF(box.left(), y - rim / 2, box.width(), rim), 180 * 16, 180 * 16);
  }
}

// A table grid with a coloured header row.
void Table(QPainter& p, const QRectF& box, const QColor& header) {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(box, 2, 2);
  p.setBrush(header);
  p.drawRoundedRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.28), 2, 2);
  p.setPen(QPen(kGrey, 1.2));
  p.setBrush(Qt::NoBrush);
  // The outline is drawn again after both fills, which would otherwise cover its inner half.
  p.drawRoundedRect(box, 2, 2);
  const qreal rowTop = box.top() + box.height() * 0.28;
  for (int row = 1; row < 3; ++row) {
    // Two lines split the space below the header into three equal rows. For a box from 5 to 27 the
    // header ends at 11.16 and the lines fall at 16.44 and 21.72.
    const qreal y = rowTop + (box.bottom() - rowTop) * row / 3;
    p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
  }
  p.drawLine(QPointF(box.center().x(), rowTop), QPointF(box.center().x(), box.bottom()));
}

// A round badge in the bottom-right corner carrying a small sign.
void Badge(QPainter& p, const QColor& color, const std::function<void(QPainter&)>& sign) {
  // The disc spans 17 to 31 both ways, so its centre is (24, 24). The signs below use coordinates
  // of the whole 32 x 32 box and are placed around that point.
  const QRectF disc(17, 17, 14, 14);
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(color);
  p.drawEllipse(disc);
  // The sign inherits this white pen and the empty brush, so a sign function only has to draw its
  // lines.
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  sign(p);
}

void Plus(QPainter& p) {
  p.drawLine(QPointF(24, 20.5), QPointF(24, 27.5));
  p.drawLine(QPointF(20.5, 24), QPointF(27.5, 24));
}
void Cross(QPainter& p) {
  p.drawLine(QPointF(21.3, 21.3), QPointF(26.7, 26.7));
  p.drawLine(QPointF(26.7, 21.3), QPointF(21.3, 26.7));
}
void ArrowUp(QPainter& p) {
  p.drawLine(QPointF(24, 27.5), QPointF(24, 20.5));
  p.drawPolyline(QPolygonF({QPointF(20.8, 23.5), QPointF(24, 20.3), QPointF(27.2, 23.5)}));
}
void Pencil(QPainter& p) { p.drawLine(QPointF(21, 27), QPointF(27.5, 20.5)); }

void Row(QPainter& p) {
  p.setPen(QPen(kGrey, 1.2));
  p.setBrush(Qt::white);
  // The strip is 24 wide: a tinted cell from 2 to 9, then a divider at 17, which leaves cells of
  // 7, 8 and 9 units.
  p.drawRoundedRect(QRectF(2, 9, 24, 10), 2, 2);
  p.setBrush(kBlue.lighter(150));
  p.drawRoundedRect(QRectF(2, 9, 7, 10), 2, 2);
  p.drawLine(QPointF(17, 9), QPointF(17, 19));
}
}  // namespace

namespace Pictures {

ImageList* CreateTreeImages(QObject* owner) {
  auto* images = new ImageList(owner);
  images->setObjectName(QStringLiteral("iltv"));
  // These two positions must agree with StructureTree::kDatabaseImage (0) and kTableImage (1).
  images->Add(Icon([](QPainter& p) { Cylinder(p, QRectF(6, 3, 20, 26)); }));
  images->Add(Icon([](QPainter& p) { Table(p, QRectF(3, 5, 26, 22), kBlue); }));
  return images;
}

ImageList* CreateMenuImages(QObject* owner) {
  auto* images = new ImageList(owner);
  images->setObjectName(QStringLiteral("ilMenu"));
  // Both boxes sit towards the top left to leave room for the badge. The drawings capture them by
  // value because they run long after this function has returned.
  const QRectF cylinder(3, 2, 18, 24);
  const QRectF table(2, 4, 22, 19);
  images->Add(Icon([=](QPainter& p) { Cylinder(p, cylinder); Badge(p, kGreen, Plus); }));
  images->Add(Icon([=](QPainter& p) { Cylinder(p, cylinder); Badge(p, kAmber, ArrowUp); }));
  images->Add(Icon([=](QPainter& p) { Cylinder(p, cylinder); Badge(p, kRed, Cross); }));
  images->Add(Icon([=](QPainter& p) {
    p.setOpacity(0.45);
    // The faint copy, shifted by (4, 2), is painted first so that the front cylinder overlaps it.
    Cylinder(p, cylinder.translated(4, 2));
    p.setOpacity(1);
    Cylinder(p, cylinder);
    Badge(p, kGreen, [](QPainter& q) {
      q.drawPolyline(QPolygonF({QPointF(20.5, 24.3), QPointF(23, 26.8), QPointF(27.6, 21.4)}));
    });
  }));
  images->Add(Icon([=](QPainter& p) { Table(p, table, kBlue); Badge(p, kGreen, Plus); }));
  images->Add(Icon([=](QPainter& p) { Table(p, table, kAmber); Badge(p, kGreen, Plus); }));
  images->Add(Icon([](QPainter& p) {
    p.setPen(QPen(kGrey, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(14, 6), QPointF(5, 6), QPointF(5, 26), QPointF(14, 26)}));
    p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(11, 16), QPointF(27, 16));
    p.drawPolyline(QPolygonF({QPointF(22, 11), QPointF(27, 16), QPointF(22, 21)}));
  }));
  images->Add(Icon([](QPainter& p) { Row(p); Badge(p, kGreen, Plus); }));
  images->Add(Icon([](QPainter& p) { Row(p); Badge(p, kAmber, Pencil); }));
  return images;
}

}  // namespace Pictures
