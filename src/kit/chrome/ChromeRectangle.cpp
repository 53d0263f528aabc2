/*
 * Paints in one pass: the picture, or else the fill, cut to the rounded shape, then the outline
 * within the same bounds, all at one opacity. The setters return early on an equal value and
 * otherwise ask for a repaint.
 */
#include "kit/chrome/ChromeRectangle.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The outline of `bounds` with the chosen corners rounded by `radius`.
QPainterPath RoundedPath(const QRectF& bounds, qreal radius, CornerSet corners) {
  // Half the shorter side is the limit, so that neighbouring arcs do not overlap: a 100 by 20 box
  // with radius 30 gets 10. A zero or negative radius gives a plain rectangle.
  const qreal r = qMin(radius, qMin(bounds.width(), bounds.height()) / 2);
  QPainterPath path;
  if (r <= 0 || !corners) {
    path.addRect(bounds);
    return path;
  }
  const qreal d = 2 * r;
  const auto corner = [&](Corner which) { return corners.testFlag(which); };
  path.moveTo(bounds.left() + (corner(crTopLeft) ? r : 0), bounds.top());
  // The path runs clockwise from the top left. arcTo first draws a straight line to where its arc
  // begins, so a rounded corner needs no lineTo.
  if (corner(crTopRight)) path.arcTo(bounds.right() - d, bounds.top(), d, d, 90, -90);
  else path.lineTo(bounds.topRight());
  if (corner(crBottomRight)) path.arcTo(bounds.right() - d, bounds.bottom() - d, d, d, 0, -90);
  else path.lineTo(bounds.bottomRight());
  if (corner(crBottomLeft)) path.arcTo(bounds.left(), bounds.bottom() - d, d, d, 270, -90);
  else path.lineTo(bounds.bottomLeft());
  if (corner(crTopLeft)) path.arcTo(bounds.left(), bounds.top(), d, d, 180, -90);
  else path.lineTo(bounds.topLeft());
  path.closeSubpath();
  return path;
}
}  // namespace

ChromeRectangle::ChromeRectangle(QWidget* parent) : Rectangle(parent) {
  SetFill(Qt::transparent);
  SetStroke(Qt::transparent);
}

void ChromeRectangle::SetOpacity(qreal opacity) {
  if (opacity == FOpacity) return;
  FOpacity = opacity;
  update();
}

void ChromeRectangle::SetRadius(qreal radius) {
  if (radius == FRadius) return;
  FRadius = radius;
  update();
}

void ChromeRectangle::SetCorners(CornerSet corners) {
  if (corners == FCorners) return;
  FCorners = corners;
  update();
}

void ChromeRectangle::SetPicture(const QPixmap& picture) {
  if (picture.cacheKey() == FPicture.cacheKey()) return;
  FPicture = picture;
  update();
}

void ChromeRectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(FOpacity);
  const QRectF bounds = rect();
  const QPainterPath shape = RoundedPath(bounds, FRadius, FCorners);
  if (!FPicture.isNull()) {
    painter.setClipPath(shape);
    painter.drawPixmap(bounds, FPicture, FPicture.rect());
    painter.setClipping(false);
  } else if (Fill().alpha() > 0) {
    painter.fillPath(shape, Fill());
  }
  if (StrokeThickness() <= 0 || Stroke().alpha() == 0) return;
  // The outline lies inside the bounds, as wide as its thickness.
  const qreal half = StrokeThickness() / 2;
  // A pen is centred on its path, hence the inset of half the thickness: with thickness 2 and
  // radius 8 the path runs 1 inside with radius 7, and the stroke ends at the bounds.
  painter.strokePath(RoundedPath(bounds.adjusted(half, half, -half, -half), FRadius - half, FCorners),
                     QPen(Stroke(), StrokeThickness()));
}
