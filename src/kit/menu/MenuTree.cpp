/*
 * Stateless helpers for the menu classes: they walk parent chains, compare object names and turn
 * scaled geometry into pixels.
 */
#include "kit/menu/MenuTree.h"

#include <QWidget>

#include "base/TextUtils.h"
#include "kit/menu/MenuBar.h"
#include "kit/menu/MenuButton.h"
#include "kit/style/StyleLookup.h"

namespace MenuTree {

bool SameName(const QObject* a, const QObject* b, bool exact) {
  if (!a || !b) return false;
  if (a == b) return true;
  if (exact) return !a->objectName().isEmpty() && a->objectName() == b->objectName();
  const QString left = TextUtils::TrimControl(a->objectName());
  return !left.isEmpty() && left.compare(TextUtils::TrimControl(b->objectName()), Qt::CaseInsensitive) == 0;
}

bool BelongsTo(const QObject* object, const QObject* root) {
  for (const QObject* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

QWidget* OwnerFormOf(const QWidget* control) {
  const QWidget* holder = control;
  // Bars and entries can nest to any depth, so the climb goes on until some other widget holds
  // them; a tree without such a holder ends in null.
  while (holder && (qobject_cast<const MenuBar*>(holder) || qobject_cast<const MenuButton*>(holder)))
    holder = holder->parentWidget();
  return holder ? StyleLookup::OwnerFormOf(const_cast<QWidget*>(holder)) : nullptr;
}

QRect ToPixels(const QRectF& unscaled, qreal scale) {
  // At scale 1.5, entries from 0 to 27 and 27 to 54 become 0 to 41 and 41 to 81: heights of 41 and
  // 40, without gap or overlap.
  const int left = qRound(unscaled.left() * scale);
  const int top = qRound(unscaled.top() * scale);
  const int right = qRound(unscaled.right() * scale);
  const int bottom = qRound(unscaled.bottom() * scale);
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace MenuTree
