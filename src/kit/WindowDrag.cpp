/*
 * Drags a window by the mouse: the first move after a press offers the drag to the window system,
 * and the window follows the mouse here only if that is refused.
 */
#include "kit/WindowDrag.h"

#include <QWidget>
#include <QWindow>

TWindowDrag::TWindowDrag(QWidget& window) : FWindow(window) {}

void TWindowDrag::Press(const QPointF& global) {
  // Pressing at x 130 on a window at 100 keeps 30, so a move to 150 puts the window at 120.
  FGrip = global - FWindow.pos();
  FArmed = true;
  FFollowing = false;
}

void TWindowDrag::Move(const QPointF& global) {
  if (FArmed) {
    FArmed = false;
    QWindow* handle = FWindow.windowHandle();
    if (handle && handle->startSystemMove()) return;
    FFollowing = true;
  }
  if (FFollowing) FWindow.move((global - FGrip).toPoint());
}

void TWindowDrag::Release() {
  FArmed = false;
  FFollowing = false;
}
