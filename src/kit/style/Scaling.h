#pragma once
// Scales a widget and everything inside it by a factor: fonts and the fixed
// sizes that were set on the widgets grow and shrink with it. The sizes a
// widget had when it was first scaled are its base sizes; scaling again is
// always relative to them, so 1.5 then 1.0 gives back the original looks.
#include <QtGlobal>

class QWidget;

namespace Scaling {
void ApplyScale(QWidget& root, qreal scale);
// The factor last applied to the widget (1 when it never was).
qreal ScaleOf(const QWidget& widget);
}  // namespace Scaling
