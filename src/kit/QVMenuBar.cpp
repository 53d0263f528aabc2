// The menu bar's tree, its rules and its colours. Its layout is in
// MenuBarLayout.cpp, what it does while the user works with the menus in
// MenuBarBehaviour.cpp.
#include "kit/QVMenuBar.h"

#include <QChildEvent>

#include "kit/ImageList.h"
#include "kit/KitMessages.h"
#include "kit/MenuTree.h"
#include "kit/MenuWatch.h"
#include "kit/QVMenuButton.h"
#include "kit/QVUtils.h"
#include "kit/Rectangle.h"
#include "kit/StyleBook.h"

using namespace MenuMetrics;

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kDefaultBorder = 0xFFA9A9A9;
constexpr QRgb kDefaultSelectBar = 0xFF6495ED;
constexpr float kDefaultSelectBarOpacity = 0.6f;

// Drop-down, side and pop-up bars: frameless windows that never take the
// focus, so the form stays the active window while the menus are open.
constexpr Qt::WindowFlags kMenuWindow = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

// True only for a Window brush that was set in the palette and is one plain colour; a gradient or
// texture has no single colour to take over.
bool HasSolidFill(const QWidget& form) {
  const QPalette& palette = form.palette();
  return palette.isBrushSet(QPalette::Active, QPalette::Window) &&
         palette.brush(QPalette::Active, QPalette::Window).style() == Qt::SolidPattern;
}
}  // namespace

TQVMenuBar::TQVMenuBar(QWidget* parent) : QWidget(parent) {
  F_BackgroundColor = new TRectangle(this);
  F_BackgroundColor->setObjectName(QStringLiteral("F_BackgroundColor"));
  F_BackgroundColor->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_SelectedBar = new TRectangle(this);
  F_SelectedBar->setObjectName(QStringLiteral("HighSelecedBarStyle"));
  F_SelectedBar->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_SelectedBar->SetStrokeThickness(0);
  F_SelectedBar->hide();
  FWatch = new TMenuWatch(*this);
  setFocusPolicy(Qt::NoFocus);
  ShowColours();
  // While the QWidget constructor runs, events do not reach this class's event(), so the link to
  // the first parent is made here.
  FollowParent();
}

// The entries and nested bars go first, while this is still a whole bar
// they can report to.
TQVMenuBar::~TQVMenuBar() {
  // Makes ForgetButton return at once for this bar, so the deletions below neither search the tree
  // nor realign a bar that is going away.
  FDestroying = true;
  FWatch->Stop();
  if (FWatchedParent) FWatchedParent->removeEventFilter(this);
  // A copy, because each delete takes its child out of children() while the loop runs.
  const QObjectList children = this->children();
  for (QObject* child : children)
    if (qobject_cast<TQVMenuBar*>(child) || qobject_cast<TQVMenuButton*>(child)) delete child;
}

// ---- The tree -----------------------------------------------------------

TQVMenuButton* TQVMenuBar::TargetButton() const { return FTargetButton; }
TImageList* TQVMenuBar::Images() const { return FImages; }
TQVMenuButton* TQVMenuBar::SelectedButton() const { return FSelectedButton; }

// Climbs as long as the parent is a bar too. A bar standing directly on a form is its own root, so
// the result is never null.
TQVMenuBar* TQVMenuBar::RootMenuBar() const {
  const TQVMenuBar* root = this;
  while (auto* up = qobject_cast<const TQVMenuBar*>(root->parentWidget())) root = up;
  return const_cast<TQVMenuBar*>(root);
}

QWidget* TQVMenuBar::OwnerForm() const { return MenuTree::OwnerFormOf(this); }

// The whole tree, whichever of its bars is asked: the root first, then the bars nested at any
// depth.
QList<TQVMenuBar*> TQVMenuBar::MenuBarList() const {
  TQVMenuBar* root = RootMenuBar();
  QList<TQVMenuBar*> bars = root->findChildren<TQVMenuBar*>();
  bars.prepend(root);
  return bars;
}

QList<TQVMenuButton*> TQVMenuBar::MenuButtonList() const { return RootMenuBar()->findChildren<TQVMenuButton*>(); }

// Unlike MenuButtonList, gives this bar's own entries only, in child order. A child whose
// FParentBar names another bar is left out.
QList<TQVMenuButton*> TQVMenuBar::Buttons() const {
  QList<TQVMenuButton*> buttons;
  for (QObject* child : children()) {
    auto* button = qobject_cast<TQVMenuButton*>(child);
    if (button && button->FParentBar == this) buttons.append(button);
  }
  return buttons;
}

bool TQVMenuBar::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) FollowParent();
  return QWidget::event(event);
}

// A bar put into a bar takes the tree's colours; a drop-down stays hidden
// until its entry opens it.
void TQVMenuBar::FollowParent() {
  // Ignores a ParentChange that arrives while ApplyWindowKind is changing the flags, which would
  // start this method again from inside itself.
  if (FApplyingWindowKind) return;
  ApplyWindowKind();
  QWidget* parent = parentWidget();
  // The event filter moves along with the bar, so only the current parent is watched and the
  // destructor has just one filter to remove.
  if (FWatchedParent != parent) {
    if (FWatchedParent) FWatchedParent->removeEventFilter(this);
    FWatchedParent = parent;
    if (parent) parent->installEventFilter(this);
  }
  if (auto* host = qobject_cast<TQVMenuBar*>(parent)) {
    TakeColoursOf(*host->RootMenuBar());
    if (FMenuBarStyle == msSubMenuBar) hide();
  }
  Realign();
  for (TQVMenuBar* bar : findChildren<TQVMenuBar*>()) bar->Realign();
}

// Reparenting drops the window kind of a widget, so it is set again after
// every move as well as on every change of style.
void TQVMenuBar::ApplyWindowKind() {
  const bool main = FMenuBarStyle == msMainMenuBar;
  setAttribute(Qt::WA_ShowWithoutActivating, !main);
  // A main bar fits when it is embedded in its parent or has no parent at all; the other kinds fit
  // only with exactly the kMenuWindow flags. A fitting bar is left alone, because setting flags
  // hides the widget.
  const bool fits = main ? !isWindow() || !parentWidget() : windowFlags() == kMenuWindow;
  if (fits) return;
  FApplyingWindowKind = true;
  setWindowFlags(main ? Qt::Widget : kMenuWindow);
  FApplyingWindowKind = false;
  // Changing the flags has hidden the bar. A main bar must come back at once, while the others
  // wait to be opened.
  if (main) show();
}

void TQVMenuBar::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (!event->added() || !event->child()->isWidgetType()) return;
  // A widget announces itself before it is fully made; its kind is known
  // once control is back in the event loop.
  QMetaObject::invokeMethod(
      this, [this, child = QPointer<QObject>(event->child())] { RefuseChild(child); }, Qt::QueuedConnection);
}

// Runs from the event queue, so the child may have been deleted or moved in the meantime; the
// QPointer then gives null, or the parent no longer matches. A foreign widget is handed to the
// form rather than deleted.
void TQVMenuBar::RefuseChild(QObject* child) {
  if (!child || child->parent() != this || child == F_BackgroundColor || child == F_SelectedBar) return;
  if (qobject_cast<TQVMenuBar*>(child) || qobject_cast<TQVMenuButton*>(child)) return;
  QWidget* form = OwnerForm();
  if (!form) return;
  static_cast<QWidget*>(child)->setParent(form);
  KitMessages::Show(QStringLiteral("菜单条中只能增加其它菜单条或者菜单条按钮"));
}

// A removed entry no longer opens any bar of the tree.
void TQVMenuBar::ForgetButton(TQVMenuButton* button) {
  if (FDestroying) return;
  for (TQVMenuBar* bar : MenuBarList())
    if (bar->FTargetButton && MenuTree::SameName(bar->FTargetButton, button)) bar->FTargetButton = nullptr;
  // The selection must not outlive its entry, so the pointers and the visible highlight are
  // cleared before the bar is laid out again.
  if (FSelectedButton == button) {
    FSelectedButton = nullptr;
    F_SelectedBar->hide();
  }
  if (FOldSelectButton == button) FOldSelectButton = nullptr;
  Realign();
}

// Gives the first match in MenuBarList order, or null when no bar of the tree has this entry as
// its target.
TQVMenuBar* TQVMenuBar::BarOpenedBy(const TQVMenuButton* button, bool exactName) const {
  for (TQVMenuBar* bar : MenuBarList())
    if (bar->FTargetButton && MenuTree::SameName(bar->FTargetButton, button, exactName)) return bar;
  return nullptr;
}

// ---- Style and TargetButton ---------------------------------------------

void TQVMenuBar::SetMenuBarStyle(TQVMenuBarStyle value) {
  if (value == FMenuBarStyle) return;
  if (qobject_cast<TQVMenuBar*>(parentWidget())) {
    KitMessages::Show(QStringLiteral("你不能将父类是菜单条的 ") + objectName() + QStringLiteral(" 设置成主菜单条"));
    return;
  }
  if (value == msMainMenuBar && FormHoldsMainMenuBar()) {
    KitMessages::Show(QStringLiteral("窗体中只能存在一个主菜单条"));
    return;
  }
  // Menu mode ends while FMenuBarStyle still holds the old style; the steps after this already
  // work with the new one.
  if (value != msMainMenuBar) SetMenuMode(false);
  FMenuBarStyle = value;
  F_BackgroundColor->setVisible(value != msMainMenuBar);
  F_SelectedBar->hide();
  ApplyWindowKind();
  if (value == msPopUpBar) hide();
  // Every entry of the tree takes its bar's kind; separators stay lines.
  for (TQVMenuButton* button : MenuButtonList()) {
    const bool onMain = button->FParentBar && button->FParentBar->FMenuBarStyle == msMainMenuBar;
    if (onMain) {
      button->SetMenuButtonStyle(mbMainMenuButton);
      // Writes the width directly, without a layout step; the Realign loop at the end puts it into
      // effect.
      if (button->FWidth > kWideMainButton) button->FWidth = kNarrowedMainButton;
    } else if (button->FMenuButtonStyle != mbSeparatorBar) {
      button->SetMenuButtonStyle(mbSubMenuButton);
    }
  }
  // Comes last, since the loop above may have changed the style or width of entries in any bar of
  // the tree.
  for (TQVMenuBar* bar : MenuBarList()) bar->Realign();
}

// Searches the form at any depth and skips this bar, so the answer concerns other bars only.
// Without a form there is nothing to collide with.
bool TQVMenuBar::FormHoldsMainMenuBar() const {
  const QWidget* form = OwnerForm();
  if (!form) return false;
  for (const TQVMenuBar* bar : form->findChildren<TQVMenuBar*>())
    if (bar != this && bar->FMenuBarStyle == msMainMenuBar) return true;
  return false;
}

// Ties this bar to the entry that opens it, which also decides its parent: with a target it lives
// in the target's bar, without one it returns to the form. A target that breaks a rule leaves the
// bar with none and shows the reason.
void TQVMenuBar::SetTargetButton(TQVMenuButton* value) {
  if (value == FTargetButton) return;
  QPointer<TQVMenuButton> previous = FTargetButton;
  FTargetButton = value;
  if (!value) {
    if (previous) previous->SetMoreArrow(false);
    QWidget* form = OwnerForm();
    if (form && parentWidget() != form) setParent(form);
    return;
  }
  const QString refusal = TargetButtonRefusal(value);
  if (!refusal.isEmpty()) {
    FTargetButton = nullptr;
    KitMessages::Show(refusal);
    return;
  }
  TQVMenuBar* host = value->ParentBar();
  // The move sends ParentChange at once, so FollowParent has already set the window kind, taken
  // the new tree's colours and hidden a drop-down before the position is set below.
  if (parentWidget() != host) setParent(host);
  if (previous && previous != value) previous->SetMoreArrow(false);
  value->SetMoreArrow(true);
  const QRectF at = value->Bounds();
  // The bars overlap by one unit. With a main bar 30 high, an entry at (50, 0) puts its menu at
  // (50, 29); in any other bar an entry at (0, 25) that is 120 wide puts it at (119, 25).
  if (host->FMenuBarStyle == msMainMenuBar) SetPosition(QPointF(at.x(), host->Height() + at.y() - 1));
  else SetPosition(QPointF(at.x() + at.width() - 1, at.y()));
}

// The first rule the entry breaks, as its message; empty when it breaks none.
QString TQVMenuBar::TargetButtonRefusal(const TQVMenuButton* value) const {
  if (value->MenuButtonStyle() == mbSeparatorBar) return QStringLiteral(" 菜单分隔条不能做为 TargetButton 设置 ");
  const TQVMenuBar* host = value->ParentBar();
  if (!host) return QStringLiteral(" TargetButton 的父类必须是菜单条 ");
  if (MenuTree::SameName(host, this)) return QStringLiteral(" 要设置的 TargetButton 不能是其父类菜单条中的按钮 ");
  // The entry's bar is opened from this bar, or lies below it anyway.
  bool cycle = MenuTree::BelongsTo(host, this);
  // If an entry of bar A opens bar B, then A cannot take an entry of B as its target: each would
  // have to sit inside the other.
  for (const TQVMenuButton* own : Buttons()) cycle = cycle || MenuTree::SameName(host->FTargetButton, own);
  if (cycle) return QStringLiteral(" 不能循环设置菜单 TargetButton ");
  if (FMenuBarStyle == msMainMenuBar) return QStringLiteral(" 主菜单条样式不能设置 TargetButton ");
  return QString();
}

// ---- Colours ------------------------------------------------------------

void TQVMenuBar::SetBackgroundColor(QRgb value) {
  if (value == FBackgroundColor) return;
  for (TQVMenuBar* bar : MenuBarList()) {
    bar->FBackgroundColor = value;
    bar->ShowColours();
  }
}

void TQVMenuBar::SetBorderColor(QRgb value) {
  if (value == FBorderColor) return;
  for (TQVMenuBar* bar : MenuBarList()) {
    bar->FBorderColor = value;
    bar->ShowColours();
  }
}

void TQVMenuBar::SetSelectBarColor(QRgb value) {
  if (value == FSelectBarColor) return;
  for (TQVMenuBar* bar : MenuBarList()) {
    bar->FSelectBarColor = value;
    bar->ShowColours();
  }
}

void TQVMenuBar::SetSelectBarOpacity(float value) {
  // NaN equals nothing, so it would slip past the comparison below on every call. Other values are
  // limited: 1.7 becomes 1.
  if (qIsNaN(value)) return;
  value = qBound(0.0f, value, 1.0f);
  if (value == FSelectBarOpacity) return;
  for (TQVMenuBar* bar : MenuBarList()) {
    bar->FSelectBarOpacity = value;
    bar->ShowColours();
  }
}

void TQVMenuBar::SetFontColor(QRgb value) {
  if (value == FFontColor) return;
  for (TQVMenuBar* bar : MenuBarList()) bar->FFontColor = value;
  for (TQVMenuButton* button : MenuButtonList()) button->TakeFontColor(value);
}

void TQVMenuBar::SetDefaultMenubarColor(bool value) {
  if (value == FDefaultMenubarColor) return;
  for (TQVMenuBar* bar : MenuBarList()) {
    bar->FDefaultMenubarColor = value;
    bar->update();
  }
}

// Entries with a picture index show the list's picture; without a list
// every entry loses its mark.
void TQVMenuBar::SetImages(TImageList* value) {
  if (value == FImages) return;
  for (TQVMenuBar* bar : MenuBarList()) bar->FImages = value;
  for (TQVMenuButton* button : MenuButtonList()) {
    if (value) button->TakeImages(value);
    else button->DropImages();
  }
}

// Brings a bar that joins a tree, with all bars and entries below it, to the root's values. The
// setters rely on this, since they compare with one bar only.
void TQVMenuBar::TakeColoursOf(const TQVMenuBar& root) {
  if (&root == this) return;
  QList<TQVMenuBar*> bars = findChildren<TQVMenuBar*>();
  bars.prepend(this);
  for (TQVMenuBar* bar : bars) {
    bar->FBackgroundColor = root.FBackgroundColor;
    bar->FBorderColor = root.FBorderColor;
    bar->FFontColor = root.FFontColor;
    bar->FSelectBarColor = root.FSelectBarColor;
    bar->FSelectBarOpacity = root.FSelectBarOpacity;
    bar->FDefaultMenubarColor = root.FDefaultMenubarColor;
    bar->FImages = root.FImages;
    bar->ShowColours();
  }
  for (TQVMenuButton* button : findChildren<TQVMenuButton*>()) {
    button->TakeFontColor(root.FFontColor);
    if (root.FImages) button->TakeImages(root.FImages);
  }
}

void TQVMenuBar::ShowColours() {
  F_BackgroundColor->SetFill(QColor::fromRgba(FBackgroundColor));
  F_BackgroundColor->SetStroke(QColor::fromRgba(FBorderColor));
  QColor selection = QColor::fromRgba(FSelectBarColor);
  // The opacity multiplies the colour's own alpha: an opaque colour at 0.6 ends at 0.6, one with
  // alpha 0x80 at about 0.3.
  selection.setAlphaF(selection.alphaF() * FSelectBarOpacity);
  F_SelectedBar->SetFill(selection);
}

// Takes the style book's colours if its background is not white, otherwise the form's own solid
// fill, otherwise black on white. For a form fill the text is white only on pure black; a dark
// grey still gets black text. The values go through the setters and so reach the whole tree.
void TQVMenuBar::ApplyDefaultColors() {
  QWidget* form = OwnerForm();
  const StyleBook* book = QVUtils::StyleBookOf(form);
  QRgb background = kWhite;
  QRgb font = kBlack;
  if (book && QVUtils::BackgroundColorOf(book) != kWhite) {
    background = QVUtils::BackgroundColorOf(book);
    font = QVUtils::ButtonTextColorOf(book);
  } else if (form && HasSolidFill(*form)) {
    background = form->palette().color(QPalette::Active, QPalette::Window).rgba();
    font = background == kBlack ? kWhite : kBlack;
  }
  SetBackgroundColor(background);
  SetBorderColor(kDefaultBorder);
  SetFontColor(font);
  SetSelectBarColor(kDefaultSelectBar);
  SetSelectBarOpacity(kDefaultSelectBarOpacity);
}

void TQVMenuBar::paintEvent(QPaintEvent*) {
  // A receiver of OnPaint may delete this bar. The pointer turns null then, and no member is read
  // afterwards.
  QPointer<TQVMenuBar> self(this);
  emit OnPaint(this);
  if (self && FDefaultMenubarColor) ApplyDefaultColors();
}
