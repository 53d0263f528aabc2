/*
 * Closes an open menu tree through two triggers, an application-wide event filter and a repeating
 * timer, which both end in CloseMenus of the root bar. Start sets up both and Stop takes both
 * down; a second Start while the timer runs does nothing.
 */
#include "kit/menu/MenuWatch.h"

#include <QApplication>
#include <QTimer>

#include "kit/menu/MenuBar.h"
#include "kit/menu/MenuTree.h"

MenuWatch::MenuWatch(MenuBar& root) : QObject(&root), FRoot(root), F_TimerHideMenus(new QTimer(this)) {
  F_TimerHideMenus->setObjectName(QStringLiteral("F_TimerHideMenus"));
  F_TimerHideMenus->setInterval(kInterval);
  connect(F_TimerHideMenus, &QTimer::timeout, this, &MenuWatch::CheckActivation);
}

void MenuWatch::Start() {
  if (F_TimerHideMenus->isActive()) return;
  F_TimerHideMenus->start();
  QCoreApplication::instance()->installEventFilter(this);
  const int run = ++FRun;
  // If Stop and Start both happen before this fires, the first callback holds run 1 while FRun is
  // 2 and leaves the watch unarmed; the second one arms it.
  QTimer::singleShot(0, this, [this, run] { FArmed = run == FRun && F_TimerHideMenus->isActive(); });
}

void MenuWatch::Stop() {
  F_TimerHideMenus->stop();
  FArmed = false;
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool MenuWatch::eventFilter(QObject* watched, QEvent* event) {
  // Qt also passes a press through its window object, which is no widget; without the type test it
  // could count as a press outside the tree.
  if (FArmed && event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
      !MenuTree::BelongsTo(watched, &FRoot))
    FRoot.CloseMenus();
  return false;
}

// The menus belong to the form: while it (or one of the menus) is the
// active window they stay open.
void MenuWatch::CheckActivation() {
  const QWidget* form = FRoot.OwnerForm();
  if (!form) return;
  const QWidget* active = QApplication::activeWindow();
  if (active == form || (active && MenuTree::BelongsTo(active, &FRoot))) return;
  FRoot.CloseMenus();
}
