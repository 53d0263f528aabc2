// The menu bar's layout: sizes and positions are unscaled and are
// multiplied by the bar's scale into widget geometry. A main bar lines its
// buttons up side by side; a drop-down, side or pop-up bar stacks its
// entries and is a window of its own, shown at its position in its parent.
#include <QEvent>
#include <QLayout>

#include "kit/controls/Rectangle.h"
#include "kit/menu/MenuBar.h"
#include "kit/menu/MenuButton.h"
#include "kit/menu/MenuTree.h"
#include "kit/style/Scaling.h"

using namespace MenuMetrics;

namespace {
// A main bar placed straight on a form spans its top; elsewhere it is as
// wide as its buttons.
bool OnForm(const QWidget* bar) { return bar->parentWidget() && bar->parentWidget()->isWindow(); }
}  // namespace

void MenuBar::SetPadding(const QMarginsF& value) {
  if (value == FPadding) return;
  FPadding = value;
  Realign();
}

void MenuBar::SetScale(qreal value) {
  if (!(value > 0)) return;
  value = Scaling::Bounded(value);
  if (value == FScale) return;
  FScale = value;
  Realign();
  for (MenuBar* bar : findChildren<MenuBar*>()) bar->Realign();
}

qreal MenuBar::AbsoluteScale() const {
  qreal scale = FScale;
  for (auto* bar = qobject_cast<const MenuBar*>(parentWidget()); bar;
       bar = qobject_cast<const MenuBar*>(bar->parentWidget()))
    scale *= bar->FScale;
  return scale;
}

qreal MenuBar::ParentScale() const {
  const auto* bar = qobject_cast<const MenuBar*>(parentWidget());
  return bar ? bar->AbsoluteScale() : 1;
}

void MenuBar::SetPosition(const QPointF& value) {
  if (value == FPosition) return;
  FPosition = value;
  if (!isWindow()) move((value * ParentScale()).toPoint());
  else if (isVisible()) PlaceWindow();
}

// A window bar shows at its position in its parent, wherever that is now.
void MenuBar::PlaceWindow() {
  const QPointF scaled = FPosition * ParentScale();
  move(parentWidget() ? parentWidget()->mapToGlobal(scaled).toPoint() : scaled.toPoint());
}

void MenuBar::setVisible(bool visible) {
  if (visible && isWindow()) {
    if (FDefaultMenubarColor) ApplyDefaultColors();
    PlaceWindow();
  }
  QWidget::setVisible(visible);
}

QSize MenuBar::sizeHint() const { return MenuTree::ToPixels(QRectF(QPointF(), FSize), AbsoluteScale()).size(); }

void MenuBar::Realign() {
  if (FDestroying) return;
  const qreal scale = AbsoluteScale();
  QList<MenuButton*> shown;
  for (MenuButton* button : Buttons())
    if (!button->isHidden()) shown.append(button);
  if (FMenuBarStyle == msMainMenuBar) RealignMainBar(shown, scale);
  else RealignSubBar(shown, scale);
  F_BackgroundColor->SetStrokeThickness(qMax(1, qRound(scale)));
  if (FSelectedButton && F_SelectedBar->isVisibleTo(this)) ShowSelection(FSelectedButton);
  updateGeometry();
}

// Buttons side by side at their own widths, as high as the bar.
void MenuBar::RealignMainBar(const QList<MenuButton*>& buttons, qreal scale) {
  const bool onForm = OnForm(this);
  FPadding = onForm ? QMarginsF(1, 0, 1, 0) : QMarginsF(1, 1, 1, 1);
  const qreal inner = kButtonHeight - FPadding.top() - FPadding.bottom();
  qreal x = FPadding.left();
  for (MenuButton* button : buttons) {
    const QMarginsF margins = button->FMargins;
    x += margins.left();
    button->PlaceInBar(QRectF(x, FPadding.top() + margins.top(), button->FWidth,
                              inner - margins.top() - margins.bottom()),
                       scale);
    x += button->FWidth + margins.right();
  }
  const int height = qRound(kButtonHeight * scale);
  if (onForm) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setFixedHeight(height);
    QWidget* form = parentWidget();
    if (!form->layout()) setGeometry(0, 0, form->width(), height);
    FSize = QSizeF(width() / scale, kButtonHeight);
  } else {
    const qreal width = x + FPadding.left();  // the buttons and twice the left padding
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(qRound(width * scale), height);
    FSize = QSizeF(width, kButtonHeight);
  }
}

// Entries one below the other, as wide as the widest entry asks.
void MenuBar::RealignSubBar(const QList<MenuButton*>& buttons, qreal scale) {
  qreal width = buttons.isEmpty() ? kButtonWidth : 0;
  for (const MenuButton* button : buttons) width = qMax(width, button->FPreferredWidth);
  qreal y = FPadding.top();
  for (MenuButton* button : buttons) {
    const QMarginsF margins = button->FMargins;
    y += margins.top();
    const qreal inner = width - FPadding.left() - FPadding.right() - margins.left() - margins.right();
    button->PlaceInBar(QRectF(FPadding.left() + margins.left(), y, inner, button->ItemHeight()), scale);
    y += button->ItemHeight() + margins.bottom();
  }
  FSize = QSizeF(width, y + kSubBarBottom);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(MenuTree::ToPixels(QRectF(QPointF(), FSize), scale).size());
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FWatchedParent && event->type() == QEvent::Resize && FMenuBarStyle == msMainMenuBar) Realign();
  return false;
}

void MenuBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  F_BackgroundColor->setGeometry(rect());
  if (FMenuBarStyle == msMainMenuBar && OnForm(this)) FSize.setWidth(width() / AbsoluteScale());
}
