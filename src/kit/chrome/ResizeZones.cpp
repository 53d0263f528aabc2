#include "kit/chrome/ResizeZones.h"

namespace ResizeZones {
namespace {
enum class Band { Before, Middle, After, Outside };

// Where a coordinate lies along an extent: in the band at its start, in the
// band at its end, or between the bands.
Band BandOf(qreal value, qreal extent) {
  if (kOuterEdge < value && value < kBand) return Band::Before;
  if (extent - kBand < value && value < extent - kOuterEdge) return Band::After;
  if (kBand < value && value < extent - kBand) return Band::Middle;
  return Band::Outside;
}

bool MovesLeft(MouseDownPosition zone) {
  return zone == mdpLeft || zone == mdpLeftTop || zone == mdpLeftBottom;
}
bool MovesRight(MouseDownPosition zone) {
  return zone == mdpRight || zone == mdpRightTop || zone == mdpRightBottom;
}
bool MovesTop(MouseDownPosition zone) {
  return zone == mdpTop || zone == mdpLeftTop || zone == mdpRightTop;
}
bool MovesBottom(MouseDownPosition zone) {
  return zone == mdpBottom || zone == mdpLeftBottom || zone == mdpRightBottom;
}

// The far edge (right or bottom): its size follows the mouse; it shrinks only
// above the minimum constraint and the smallest drag size, and grows only
// while smaller than the screen.
int FarEdgeSize(int size, qreal value, qreal start, int startSize, int minimum, int smallest,
                int screen) {
  if (value < start && size > minimum && size >= smallest) return int(value - start + startSize);
  if (value > start && size < screen) return int(value - start + startSize);
  return size;
}

// The near edge (left or top): the window moves by the mouse's offset; it
// moves outwards while not larger than the screen and inwards only above the
// minimum constraint and the smallest drag size.
int NearEdgePosition(int position, int size, qreal value, qreal start, int minimum, int smallest,
                     int screen) {
  if (value < start && size <= screen) return int(position - (start - value));
  if (value > start && size > minimum && size >= smallest) return int(position + (value - start));
  return position;
}
}  // namespace

MouseDownPosition ZoneAt(const QPointF& point, const QSizeF& window) {
  const Band x = BandOf(point.x(), window.width());
  const Band y = BandOf(point.y(), window.height());
  if (x == Band::Before && y == Band::Middle) return mdpLeft;
  if (x == Band::After && y == Band::Middle) return mdpRight;
  if (x == Band::Middle && y == Band::Before) return mdpTop;
  if (x == Band::Middle && y == Band::After) return mdpBottom;
  if (x == Band::Before && y == Band::Before) return mdpLeftTop;
  if (x == Band::After && y == Band::After) return mdpRightBottom;
  if (x == Band::After && y == Band::Before) return mdpRightTop;
  if (x == Band::Before && y == Band::After) return mdpLeftBottom;
  return mdpNone;
}

Qt::CursorShape CursorOf(MouseDownPosition zone) {
  switch (zone) {
    case mdpLeft:
    case mdpRight:
      return Qt::SizeHorCursor;
    case mdpTop:
    case mdpBottom:
      return Qt::SizeVerCursor;
    case mdpLeftTop:
    case mdpRightBottom:
      return Qt::SizeFDiagCursor;
    case mdpRightTop:
    case mdpLeftBottom:
      return Qt::SizeBDiagCursor;
    case mdpNone:
      break;
  }
  return Qt::ArrowCursor;
}

Qt::Edges EdgesOf(MouseDownPosition zone) {
  Qt::Edges edges;
  if (MovesLeft(zone)) edges |= Qt::LeftEdge;
  if (MovesRight(zone)) edges |= Qt::RightEdge;
  if (MovesTop(zone)) edges |= Qt::TopEdge;
  if (MovesBottom(zone)) edges |= Qt::BottomEdge;
  return edges;
}

ResizeStart StartOf(const QPointF& point, const QRect& window) {
  ResizeStart start;
  start.Zone = ZoneAt(point, window.size());
  start.Point = point;
  start.Size = window.size();
  start.Right = window.left() + window.width();
  start.Bottom = window.top() + window.height();
  return start;
}

QRect Resized(const ResizeStart& start, const QRect& window, const QPointF& point,
              const ResizeLimits& limits) {
  int left = window.left();
  int top = window.top();
  int width = window.width();
  int height = window.height();
  if (MovesBottom(start.Zone))
    height = FarEdgeSize(height, point.y(), start.Point.y(), start.Size.height(),
                         limits.Minimum.height(), kSmallestHeight, limits.Screen.height());
  if (MovesRight(start.Zone))
    width = FarEdgeSize(width, point.x(), start.Point.x(), start.Size.width(),
                        limits.Minimum.width(), kSmallestWidth, limits.Screen.width());
  if (MovesLeft(start.Zone)) {
    left = NearEdgePosition(left, width, point.x(), start.Point.x(), limits.Minimum.width(),
                            kSmallestWidth, limits.Screen.width());
    width = start.Right - left;
  }
  if (MovesTop(start.Zone)) {
    top = NearEdgePosition(top, height, point.y(), start.Point.y(), limits.Minimum.height(),
                           kSmallestHeight, limits.Screen.height());
    height = start.Bottom - top;
  }
  return QRect(left, top, width, height);
}

}  // namespace ResizeZones
