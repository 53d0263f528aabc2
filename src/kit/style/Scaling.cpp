/*
 * Scales a widget tree from base sizes kept as dynamic properties on the widgets themselves.
 * ApplyScale stores the factor on the root, records the base of widgets it has not met before,
 * then sets each size to base times factor. ScaleOf and ScaleAt read the stored factor back.
 */
#include "kit/style/Scaling.h"

#include <QLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
const char* const kScale = "tabulonScale";
const char* const kBaseFont = "tabulonBaseFontSize";
const char* const kBaseMinimum = "tabulonBaseMinimumSize";
const char* const kBaseMaximum = "tabulonBaseMaximumSize";
const char* const kBaseMargins = "tabulonBaseMargins";

int Scaled(int value, qreal scale) {
  // QWIDGETSIZE_MAX is Qt's mark for "no maximum"; multiplied by 0.5 it would turn into a real
  // limit.
  if (value >= QWIDGETSIZE_MAX) return QWIDGETSIZE_MAX;
  return static_cast<int>(std::lround(value * scale));
}

QSize Scaled(QSize size, qreal scale) { return QSize(Scaled(size.width(), scale), Scaled(size.height(), scale)); }

// The base sizes are taken once, before anything is scaled: a child's font
// is inherited from its parent until it is set.
void RecordBase(QWidget& widget) {
  // The font property marks a widget as recorded, so sizes set on it after its first scaling do
  // not become its base.
  if (widget.property(kBaseFont).isValid()) return;
  widget.setProperty(kBaseFont, widget.font().pointSizeF());
  widget.setProperty(kBaseMinimum, widget.minimumSize());
  widget.setProperty(kBaseMaximum, widget.maximumSize());
  if (widget.layout()) widget.setProperty(kBaseMargins, QVariant::fromValue(widget.layout()->contentsMargins()));
}

void ScaleWidget(QWidget& widget, qreal scale) {
  const qreal baseFont = widget.property(kBaseFont).toReal();
  // A font set in pixels reports a point size of -1 and is left as it is.
  if (baseFont > 0) {
    QFont font = widget.font();
    font.setPointSizeF(baseFont * scale);
    widget.setFont(font);
  }
  widget.setMinimumSize(Scaled(widget.property(kBaseMinimum).toSize(), scale));
  widget.setMaximumSize(Scaled(widget.property(kBaseMaximum).toSize(), scale));
  if (widget.layout() && widget.property(kBaseMargins).isValid()) {
    const QMargins base = widget.property(kBaseMargins).value<QMargins>();
    widget.layout()->setContentsMargins(Scaled(base.left(), scale), Scaled(base.top(), scale),
                                        Scaled(base.right(), scale), Scaled(base.bottom(), scale));
  }
}
}  // namespace

namespace Scaling {

qreal Bounded(qreal scale) {
  if (std::isnan(scale)) return 1;
  return std::clamp(scale, kMinScale, kMaxScale);
}

void ApplyScale(QWidget& root, qreal scale) {
  if (!(scale > 0)) return;
  scale = Bounded(scale);
  root.setProperty(kScale, scale);
  QList<QWidget*> widgets{&root};
  for (QWidget* child : root.findChildren<QWidget*>())
    if (!child->isWindow()) widgets.append(child);
  // All bases must be recorded before the first size changes: with a 10 point font and factor 2, a
  // child that inherits its font would otherwise record 20 and end at 40.
  for (QWidget* widget : widgets) RecordBase(*widget);
  for (QWidget* widget : widgets) ScaleWidget(*widget, scale);
}

qreal ScaleOf(const QWidget& widget) {
  const QVariant scale = widget.property(kScale);
  return scale.isValid() ? scale.toReal() : 1.0;
}

qreal ScaleAt(const QWidget& widget) {
  // The window itself is still asked before the climb stops.
  for (const QWidget* at = &widget; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
    const QVariant scale = at->property(kScale);
    if (scale.isValid()) return scale.toReal();
  }
  return 1.0;
}

}  // namespace Scaling
