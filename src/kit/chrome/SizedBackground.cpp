#include "kit/chrome/SizedBackground.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

SizedBackground::SizedBackground(QWidget& window) : ChromeRectangle(&window), FWindow(window) {
  setObjectName(QStringLiteral("F_FormSizedBackground"));
  setMouseTracking(true);
}

// The mouse position in the window's coordinates as the window stands now,
// which moves while its left or top edge is dragged.
QPointF SizedBackground::WindowPoint(const QMouseEvent& event) const {
  return event.globalPosition() - FWindow.geometry().topLeft();
}

// The mouse leaving ends a drag only once the button is up. While it is
// held the pressed widget keeps the mouse (Qt grabs it on every platform),
// so moves outside the window keep arriving here; some platforms still
// report the pointer crossing the window's edge.
void SizedBackground::leaveEvent(QEvent* event) {
  ChromeRectangle::leaveEvent(event);
  if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) return;
  FDragging = false;
}

void SizedBackground::mouseMoveEvent(QMouseEvent* event) {
  const QPointF point = WindowPoint(*event);
  if (!FDragging) {
    const MouseDownPosition zone = ResizeZones::ZoneAt(point, FWindow.size());
    if (zone != mdpNone) setCursor(ResizeZones::CursorOf(zone));
    return;
  }
  const QScreen* screen = FWindow.screen();
  const ResizeZones::ResizeLimits limits{FWindow.minimumSize(),
                                          screen ? screen->geometry().size() : QSize()};
  const QRect resized = ResizeZones::Resized(FStart, FWindow.geometry(), point, limits);
  if (resized != FWindow.geometry()) FWindow.setGeometry(resized);
}

void SizedBackground::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  FStart = ResizeZones::StartOf(WindowPoint(*event), FWindow.geometry());
  QWindow* handle = FWindow.windowHandle();
  if (FStart.Zone != mdpNone && handle && handle->startSystemResize(ResizeZones::EdgesOf(FStart.Zone))) {
    FStart.Zone = mdpNone;
    return;
  }
  FDragging = true;
}

void SizedBackground::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  FDragging = false;
  FStart.Zone = mdpNone;
  unsetCursor();
}
