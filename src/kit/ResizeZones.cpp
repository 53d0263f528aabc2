#include "kit/ResizeZones.h"

namespace ResizeZones {
namespace {
enum class TBand { Before, Middle, After, Outside };

// Where a coordinate lies along an extent: in the band at its start, in the
// band at its end, or between the bands.
TBand BandOf(qreal value, qreal extent) {
  if (kOuterEdge < value && value < kBand) return TBand::Before;
  if (extent - kBand < value && value < extent - kOuterEdge) return TBand::After;
  if (kBand < value && value < extent - kBand) return TBand::Middle;
  return TBand::Outside;
}

bool MovesLeft(TMouseDownPostion zone) {
  return zone == mdpLeft || zone == mdpLeftTop || zone == mdpLeftBottom;
}
bool MovesRight(TMouseDownPostion zone) {
  return zone == mdpRight || zone == mdpRightTop || zone == mdpRightBottom;
}
bool MovesTop(TMouseDownPostion zone) {
  return zone == mdpTop || zone == mdpLeftTop || zone == mdpRightTop;
}
bool MovesBottom(TMouseDownPostion zone) {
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

TMouseDownPostion ZoneAt(const QPointF& point, const QSizeF& window) {
  const TBand x = BandOf(point.x(), window.width());
  const TBand y = BandOf(point.y(), window.height());
  if (x == TBand::Before && y == TBand::Middle) return mdpLeft;
  if (x == TBand::After && y == TBand::Middle) return mdpRight;
  if (x == TBand::Middle && y == TBand::Before) return mdpTop;
  if (x == TBand::Middle && y == TBand::After) return mdpBottom;
  if (x == TBand::Before && y == TBand::Before) return mdpLeftTop;
  if (x == TBand::After && y == TBand::After) return mdpRightBottom;
  if (x == TBand::After && y == TBand::Before) return mdpRightTop;
  if (x == TBand::Before && y == TBand::After) return mdpLeftBottom;
  return mdpNone;
}

Qt::CursorShape CursorOf(TMouseDownPostion zone) {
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

Qt::Edges EdgesOf(TMouseDownPostion zone) {
  Qt::Edges edges;
  if (MovesLeft(zone)) edges |= Qt::LeftEdge;
  if (MovesRight(zone)) edges |= Qt::RightEdge;
  if (MovesTop(zone)) edges |= Qt::TopEdge;
  if (MovesBottom(zone)) edges |= Qt::BottomEdge;
  return edges;
}

TResizeStart StartOf(const QPointF& point, const QRect& window) {
  TResizeStart start;
  start.Zone = ZoneAt(point, window.size());
  start.Point = point;
  start.Size = window.size();
  start.Right = window.left() + window.width();
  start.Bottom = window.top() + window.height();
  return start;
}

QRect Resized(const TResizeStart& start, const QRect& window, const QPointF& point,
              const TResizeLimits& limits) {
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
