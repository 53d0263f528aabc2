#pragma once
// Lookups that the menu bar, its entries and the closing watch share.
#include <QRect>

class QObject;
class QWidget;

namespace MenuTree {

// Two controls match by name when they are the same control, or when both
// have a name and the names are equal: trimmed and ignoring case, or as
// they stand when `exact`. Unnamed controls only ever match themselves.
bool SameName(const QObject* a, const QObject* b, bool exact = false);

// Whether `object` is `root` or lies anywhere below it.
bool BelongsTo(const QObject* object, const QObject* root);

// The form a menu control belongs to: the form of the nearest ancestor
// that is neither a menu bar nor an entry (drop-down and pop-up bars are
// windows of their own, yet they belong to the form that holds their
// tree). None without one.
QWidget* OwnerFormOf(const QWidget* control);

// Unscaled geometry in pixels: every edge is scaled and rounded on its own,
// so neighbours keep sharing their edges at any scale.
QRect ToPixels(const QRectF& unscaled, qreal scale);

}  // namespace MenuTree
