#pragma once
// The closing watch of an open menu tree: while the tree is in menu mode,
// the first mouse press outside it closes it (the press still reaches the
// control it was meant for), and so does its form no longer being the
// active window, checked every 100 ms by "F_TimerHideMenus".
#include <QObject>

class QTimer;
class MenuBar;

class MenuWatch : public QObject {
  Q_OBJECT
 public:
  static constexpr int kInterval = 100;  // milliseconds

  // Watches for the tree of `root`; a child of the root.
  explicit MenuWatch(MenuBar& root);

  // Presses count from the next pass of the event loop on, so the press
  // that opened the menu never closes it.
  void Start();
  void Stop();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckActivation();

  MenuBar& FRoot;
  QTimer* F_TimerHideMenus;
  bool FArmed = false;
  int FRun = 0;  // counts the starts, so a late arming of an old run is ignored
};
