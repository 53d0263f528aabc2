/*
 * Centres a window in the available area of its screen, or of the primary screen, and leaves it
 * alone when there is no screen.
 */
#include "kit/chrome/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int left = (area.width() - window.width()) / 2;
  const int top = (area.height() - window.height()) / 2;
  window.move(area.left() + left, area.top() + top);
}

}  // namespace WindowPlacement
