#pragma once
// Working a modal dialog from a test as a user does: waiting until it is
// up, then clicks and keys on its controls.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `act` on the modal dialog of the type once it is up; whatever the
// user leaves open is abandoned.
template <typename Dialog>
void WhenShown(const std::function<void(Dialog&)>& act) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll->stop();
    poll->deleteLater();
    if (QTest::qWaitForWindowActive(dialog)) act(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  poll->start();
}

// Picks an entry of a drop-down with the keyboard.
inline void PickEntry(QComboBox& box, int index) {
  box.setFocus();
  while (box.currentIndex() < index) QTest::keyClick(&box, Qt::Key_Down);
  while (box.currentIndex() > index) QTest::keyClick(&box, Qt::Key_Up);
}
