/*
 * Closes a menu tree when the user presses outside it or its form stops being the active window.
 * Start and Stop switch a polling timer and an application-wide event filter on and off together.
 */
#include "kit/MenuWatch.h"

#include <QApplication>
#include <QTimer>

#include "kit/MenuTree.h"
#include "kit/QVMenuBar.h"

TMenuWatch::TMenuWatch(TQVMenuBar& root) : QObject(&root), FRoot(root), F_TimerHideMenus(new QTimer(this)) {
  F_TimerHideMenus->setObjectName(QStringLiteral("F_TimerHideMenus"));
  F_TimerHideMenus->setInterval(kInterval);
  connect(F_TimerHideMenus, &QTimer::timeout, this, &TMenuWatch::CheckActivation);
}

void TMenuWatch::Start() {
  if (F_TimerHideMenus->isActive()) return;
  F_TimerHideMenus->start();
  QCoreApplication::instance()->installEventFilter(this);
  // Arming waits for the event loop, so the press that opened the menu does not close it. The run
  // number keeps a shot left over from an earlier Start from arming a later one.
  const int run = ++FRun;
  QTimer::singleShot(0, this, [this, run] { FArmed = run == FRun && F_TimerHideMenus->isActive(); });
}

void TMenuWatch::Stop() {
  F_TimerHideMenus->stop();
  FArmed = false;
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool TMenuWatch::eventFilter(QObject* watched, QEvent* event) {
  if (FArmed && event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
      !MenuTree::BelongsTo(watched, &FRoot))
    FRoot.CloseMenus();
  // The press is only observed and still reaches its target.
  return false;
}

// The menus belong to the form: while it (or one of the menus) is the
// active window they stay open.
void TMenuWatch::CheckActivation() {
  const QWidget* form = FRoot.OwnerForm();
  if (!form) return;
  const QWidget* active = QApplication::activeWindow();
  // No active window, as when another application is in front, also closes the menus.
  if (active == form || (active && MenuTree::BelongsTo(active, &FRoot))) return;
  FRoot.CloseMenus();
}
