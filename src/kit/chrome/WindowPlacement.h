#pragma once
// Where a window goes on its screen.
class QWidget;

namespace WindowPlacement {
// Places the window in the middle of its screen (truncated coordinates).
void CentreOnScreen(QWidget& window);
}  // namespace WindowPlacement
