#pragma once
// Moves a window with the mouse held down on one of its parts (a title
// strip, a menu bar). The move starts with the first mouse move after the
// press, so a double-click on the part still arrives; it is the platform's
// own window move where the platform offers one, otherwise the window
// follows the pointer.
#include <QPointF>

class QWidget;

class WindowDrag {
 public:
  explicit WindowDrag(QWidget& window);

  // A left press at this global position arms the drag.
  void Press(const QPointF& global);
  void Move(const QPointF& global);
  // Ends or cancels the drag.
  void Release();

  bool Armed() const { return FArmed; }
  // The window is following the pointer.
  bool Following() const { return FFollowing; }

 private:
  QWidget& FWindow;
  QPointF FGrip;  // the press position relative to the window's top-left
  bool FArmed = false;
  bool FFollowing = false;
};
