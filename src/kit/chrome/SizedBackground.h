#pragma once
// The resize background of a frameless window: a nearly invisible rectangle
// behind everything, spanning the whole window, so that the window's edge
// band takes the mouse. It shows the resize cursor of the zone under the
// mouse and resizes the window by a drag that starts in a zone: through the
// platform's own resize where it offers one, otherwise by the arithmetic of
// ResizeZones.
#include "kit/chrome/ChromeRectangle.h"
#include "kit/chrome/ResizeZones.h"

class SizedBackground : public ChromeRectangle {
  Q_OBJECT
 public:
  // `window` is the window it resizes; it is also its parent.
  explicit SizedBackground(QWidget& window);

  // A manual drag is running.
  bool Dragging() const { return FDragging; }
  MouseDownPosition Zone() const { return FStart.Zone; }

 protected:
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPointF WindowPoint(const QMouseEvent& event) const;

  QWidget& FWindow;
  bool FDragging = false;
  ResizeZones::ResizeStart FStart;
};
