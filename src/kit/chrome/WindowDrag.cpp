/*
 * Press records the grip point, the first Move decides who moves the window, and Release clears
 * both flags.
 */
#include "kit/chrome/WindowDrag.h"

#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget& window) : FWindow(window) {}

void WindowDrag::Press(const QPointF& global) {
  FGrip = global - FWindow.pos();
  FArmed = true;
  FFollowing = false;
}

void WindowDrag::Move(const QPointF& global) {
  if (FArmed) {
    FArmed = false;
    QWindow* handle = FWindow.windowHandle();
    // Once the platform takes over, both flags are off and later moves do nothing.
    if (handle && handle->startSystemMove()) return;
    FFollowing = true;
  }
  if (FFollowing) FWindow.move((global - FGrip).toPoint());
}

void WindowDrag::Release() {
  FArmed = false;
  FFollowing = false;
}
