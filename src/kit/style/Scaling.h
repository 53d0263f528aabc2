#pragma once
// Scales a widget and everything inside it by a factor: fonts and the fixed
// sizes that were set on the widgets grow and shrink with it. The sizes a
// widget had when it was first scaled are its base sizes; scaling again is
// always relative to them, so 1.5 then 1.0 gives back the original looks.
#include <QtGlobal>

class QWidget;

namespace Scaling {
// Factors a widget can take. A factor outside them (or not a number) would
// make sizes that no widget can have; it is brought to the nearest bound.
inline constexpr qreal kMinScale = 0.25;
inline constexpr qreal kMaxScale = 4;
// The factor brought into [kMinScale, kMaxScale]; not a number gives 1.
qreal Bounded(qreal scale);

// Values at or below 0 change nothing; others are Bounded first.
void ApplyScale(QWidget& root, qreal scale);
// The factor last applied to the widget (1 when it never was).
qreal ScaleOf(const QWidget& widget);
// The factor in force at a widget: the one last applied to it or to the
// nearest of its parents in the same window (1 when none was).
qreal ScaleAt(const QWidget& widget);
}  // namespace Scaling
