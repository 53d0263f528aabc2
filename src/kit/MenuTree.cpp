/*
 * Helpers for menus nested in one another: comparing names, walking up parents and scaling
 * rectangles.
 */
#include "kit/MenuTree.h"

#include <QWidget>

#include "kit/QVMenuBar.h"
#include "kit/QVMenuButton.h"
#include "kit/QVUtils.h"

namespace MenuTree {

// Two different unnamed objects never match. Without `exact`, names are compared after TrimControl
// and regardless of case.
bool SameName(const QObject* a, const QObject* b, bool exact) {
  if (!a || !b) return false;
  if (a == b) return true;
  if (exact) return !a->objectName().isEmpty() && a->objectName() == b->objectName();
  const QString left = QVUtils::TrimControl(a->objectName());
  return !left.isEmpty() && left.compare(QVUtils::TrimControl(b->objectName()), Qt::CaseInsensitive) == 0;
}

bool BelongsTo(const QObject* object, const QObject* root) {
  for (const QObject* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Climbs past nested bars and buttons first, so the form is looked up from the control that holds
// the whole menu.
QWidget* OwnerFormOf(const QWidget* control) {
  const QWidget* holder = control;
  while (holder && (qobject_cast<const TQVMenuBar*>(holder) || qobject_cast<const TQVMenuButton*>(holder)))
    holder = holder->parentWidget();
  return holder ? QVUtils::OwnerFormOf(const_cast<QWidget*>(holder)) : nullptr;
}

// Edges are rounded rather than widths, so neighbours still touch: at scale 1.5, spans 0-1 and 1-2
// become 0-2 and 2-3.
QRect ToPixels(const QRectF& unscaled, qreal scale) {
  const int left = qRound(unscaled.left() * scale);
  const int top = qRound(unscaled.top() * scale);
  const int right = qRound(unscaled.right() * scale);
  const int bottom = qRound(unscaled.bottom() * scale);
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace MenuTree
