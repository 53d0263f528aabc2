/*
 * Both a request and the page's Show event, caught by an event filter, lead to Refresh, which
 * clears the stale flag only after the fill answers true.
 */
#include "views/FillWhenShown.h"

#include <QEvent>
#include <QWidget>

FillWhenShown::FillWhenShown(QWidget& page, std::function<bool()> fill)
    : QObject(&page), FPage(page), FFill(std::move(fill)) {
  page.installEventFilter(this);
}

void FillWhenShown::Request() {
  FStale = true;
  Refresh();
}

void FillWhenShown::Refresh() {
  if (FStale && FPage.isVisible() && FFill()) FStale = false;
}

bool FillWhenShown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &FPage && event->type() == QEvent::Show) Refresh();
  return QObject::eventFilter(watched, event);
}
