#pragma once
// Resizing a frameless window by its edges: which zone of the edge band a
// point lies in, the cursor and platform edges of each zone, and the window
// rectangle a drag produces. Pure arithmetic, so it is checked without a window.
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <Qt>

// The zone in which a resize drag started.
enum MouseDownPosition {
  mdpNone, mdpLeft, mdpTop, mdpRight, mdpBottom,
  mdpLeftTop, mdpRightTop, mdpLeftBottom, mdpRightBottom
};

namespace ResizeZones {

// Width of the edge band, and the outermost strip that belongs to no zone.
inline constexpr qreal kBand = 12;
inline constexpr qreal kOuterEdge = 0.5;
// Below these a drag does not shrink the window further.
inline constexpr int kSmallestWidth = 120;
inline constexpr int kSmallestHeight = 30;

// The zone of a point in the window's coordinates (all comparisons strict).
MouseDownPosition ZoneAt(const QPointF& point, const QSizeF& window);
// The resize cursor of a zone; the arrow for mdpNone.
Qt::CursorShape CursorOf(MouseDownPosition zone);
// The edges a zone moves, for the platform's own resize.
Qt::Edges EdgesOf(MouseDownPosition zone);

// What a drag remembers at its press.
struct ResizeStart {
  MouseDownPosition Zone = mdpNone;
  QPointF Point;    // X0, Y0 in the window's coordinates
  QSize Size;       // W0, H0
  int Right = 0;    // left + W0
  int Bottom = 0;   // top + H0
};

// The limits a drag respects: the window's minimum size constraint and the screen.
struct ResizeLimits {
  QSize Minimum;
  QSize Screen;
};

ResizeStart StartOf(const QPointF& point, const QRect& window);

// The window rectangle after the mouse moved to `point` (the window's
// coordinates at that moment) during the drag that began with `start`;
// `window` is the rectangle before this move. Values are truncated.
QRect Resized(const ResizeStart& start, const QRect& window, const QPointF& point,
              const ResizeLimits& limits);

}  // namespace ResizeZones
