// The menu bar's tree, its rules and its colours. Its layout is in
// MenuBarLayout.cpp, what it does while the user works with the menus in
// MenuBarBehaviour.cpp.
#include "kit/menu/MenuBar.h"

#include <QChildEvent>

#include "kit/KitMessages.h"
#include "kit/controls/Rectangle.h"
#include "kit/glyphs/ImageList.h"
#include "kit/menu/MenuButton.h"
#include "kit/menu/MenuTree.h"
#include "kit/menu/MenuWatch.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"

using namespace MenuMetrics;

namespace {
// QRgb is 0xAARRGGBB, so a comparison with these two matches only the fully opaque colour:
// 0xFEFFFFFF does not count as white.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kDefaultBorder = 0xFFA9A9A9;
constexpr QRgb kDefaultSelectBar = 0xFF6495ED;
constexpr float kDefaultSelectBarOpacity = 0.6f;

// Drop-down, side and pop-up bars: frameless windows that never take the
// focus, so the form stays the active window while the menus are open.
constexpr Qt::WindowFlags kMenuWindow = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

// True only when the Window brush was set explicitly and is one plain colour; a gradient or
// texture has no single colour that a bar could take over.
bool HasSolidFill(const QWidget& form) {
  const QPalette& palette = form.palette();
  return palette.isBrushSet(QPalette::Active, QPalette::Window) &&
         palette.brush(QPalette::Active, QPalette::Window).style() == Qt::SolidPattern;
}
}  // namespace

// The background rectangle is created before the selection bar, so it lies beneath it. Both let
// mouse events through to the bar. ShowColours writes to both rectangles, so it can only run once
// they exist.
MenuBar::MenuBar(QWidget* parent) : QWidget(parent) {
  F_BackgroundColor = new Rectangle(this);
  F_BackgroundColor->setObjectName(QStringLiteral("F_BackgroundColor"));
  F_BackgroundColor->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_SelectedBar = new Rectangle(this);
  F_SelectedBar->setObjectName(QStringLiteral("HighSelecedBarStyle"));
  F_SelectedBar->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_SelectedBar->SetStrokeThickness(0);
  F_SelectedBar->hide();
  FWatch = new MenuWatch(*this);
  setFocusPolicy(Qt::NoFocus);
  ShowColours();
  FollowParent();
}

// The entries and nested bars go first, while this is still a whole bar
// they can report to.
MenuBar::~MenuBar() {
  // From here on ForgetButton returns at once, so an entry being deleted cannot start a walk of
  // the tree or a Realign on a half-destroyed bar.
  FDestroying = true;
  FWatch->Stop();
  if (FWatchedParent) FWatchedParent->removeEventFilter(this);
  // Works on a copy, because each delete takes the child out of the live children() list.
  const QObjectList children = this->children();
  for (QObject* child : children)
    if (qobject_cast<MenuBar*>(child) || qobject_cast<MenuButton*>(child)) delete child;
}

// ---- The tree -----------------------------------------------------------

MenuButton* MenuBar::TargetButton() const { return FTargetButton; }
ImageList* MenuBar::Images() const { return FImages; }
MenuButton* MenuBar::SelectedButton() const { return FSelectedButton; }

// Climbs as long as the parent is itself a MenuBar. A bar placed directly in a form is its own
// root; for a bar C in B in A, the answer is A from any of the three.
MenuBar* MenuBar::RootMenuBar() const {
  const MenuBar* root = this;
  while (auto* up = qobject_cast<const MenuBar*>(root->parentWidget())) root = up;
  return const_cast<MenuBar*>(root);
}

QWidget* MenuBar::OwnerForm() const { return MenuTree::OwnerFormOf(this); }

QList<MenuBar*> MenuBar::MenuBarList() const {
  MenuBar* root = RootMenuBar();
  // findChildren goes down through all levels but leaves out the root itself, hence the prepend.
  // The root is therefore first in every walk over the tree.
  QList<MenuBar*> bars = root->findChildren<MenuBar*>();
  bars.prepend(root);
  return bars;
}

QList<MenuButton*> MenuBar::MenuButtonList() const { return RootMenuBar()->findChildren<MenuButton*>(); }

QList<MenuButton*> MenuBar::Buttons() const {
  QList<MenuButton*> buttons;
  for (QObject* child : children()) {
    auto* button = qobject_cast<MenuButton*>(child);
    // Being a child is not enough: the entry must also name this bar as its FParentBar.
    if (button && button->FParentBar == this) buttons.append(button);
  }
  return buttons;
}

bool MenuBar::event(QEvent* event) {
  // Qt sends ParentChange after the move, so FollowParent already sees the new parent.
  if (event->type() == QEvent::ParentChange) FollowParent();
  return QWidget::event(event);
}

// A bar put into a bar takes the tree's colours; a drop-down stays hidden
// until its entry opens it.
void MenuBar::FollowParent() {
  // setWindowFlags in ApplyWindowKind can itself send a ParentChange; without this guard that
  // event would run the whole method again halfway through.
  if (FApplyingWindowKind) return;
  ApplyWindowKind();
  QWidget* parent = parentWidget();
  // The event filter moves along with the bar, so a former parent's events no longer reach it.
  if (FWatchedParent != parent) {
    if (FWatchedParent) FWatchedParent->removeEventFilter(this);
    FWatchedParent = parent;
    if (parent) parent->installEventFilter(this);
  }
  if (auto* host = qobject_cast<MenuBar*>(parent)) {
    TakeColoursOf(*host->RootMenuBar());
    if (FMenuBarStyle == msSubMenuBar) hide();
  }
  Realign();
  for (MenuBar* bar : findChildren<MenuBar*>()) bar->Realign();
}

// Reparenting drops the window kind of a widget, so it is set again after
// every move as well as on every change of style.
void MenuBar::ApplyWindowKind() {
  const bool main = FMenuBarStyle == msMainMenuBar;
  setAttribute(Qt::WA_ShowWithoutActivating, !main);
  // A main bar fits as an embedded child, or as a window when it has no parent, since a parentless
  // widget is a window in any case. The other kinds must carry exactly the kMenuWindow flags.
  const bool fits = main ? !isWindow() || !parentWidget() : windowFlags() == kMenuWindow;
  if (fits) return;
  FApplyingWindowKind = true;
  setWindowFlags(main ? Qt::Widget : kMenuWindow);
  FApplyingWindowKind = false;
  // setWindowFlags hides the widget. A main bar has to be shown again; the others stay hidden
  // until they are opened.
  if (main) show();
}

void MenuBar::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  // The call queued below holds the child in a QPointer, which turns null if the child is deleted
  // before the event loop gets to it; RefuseChild tests for that first.
  if (!event->added() || !event->child()->isWidgetType()) return;
  // A widget announces itself before it is fully made; its kind is known
  // once control is back in the event loop.
  QMetaObject::invokeMethod(
      this, [this, child = QPointer<QObject>(event->child())] { RefuseChild(child); }, Qt::QueuedConnection);
}

// Runs later than the insertion, so the child may be gone or have moved elsewhere by then; both
// cases are left alone. The cast to QWidget relies on childEvent queueing widgets only.
void MenuBar::RefuseChild(QObject* child) {
  if (!child || child->parent() != this || child == F_BackgroundColor || child == F_SelectedBar) return;
  if (qobject_cast<MenuBar*>(child) || qobject_cast<MenuButton*>(child)) return;
  QWidget* form = OwnerForm();
  if (!form) return;
  static_cast<QWidget*>(child)->setParent(form);
  KitMessages::Show(QStringLiteral("菜单条中只能增加其它菜单条或者菜单条按钮"));
}

// A removed entry no longer opens any bar of the tree.
void MenuBar::ForgetButton(MenuButton* button) {
  if (FDestroying) return;
  // Targets are cleared in the whole tree and matched by MenuTree::SameName, while the selection
  // below belongs to this bar and is matched by pointer.
  for (MenuBar* bar : MenuBarList())
    if (bar->FTargetButton && MenuTree::SameName(bar->FTargetButton, button)) bar->FTargetButton = nullptr;
  if (FSelectedButton == button) {
    FSelectedButton = nullptr;
    F_SelectedBar->hide();
  }
  if (FOldSelectButton == button) FOldSelectButton = nullptr;
  Realign();
}

// Searches the tree root first and returns the first match, or nullptr when no bar has this entry
// as its target.
MenuBar* MenuBar::BarOpenedBy(const MenuButton* button, bool exactName) const {
  for (MenuBar* bar : MenuBarList())
    if (bar->FTargetButton && MenuTree::SameName(bar->FTargetButton, button, exactName)) return bar;
  return nullptr;
}

// ---- Style and TargetButton ---------------------------------------------

void MenuBar::SetMenuBarStyle(MenuBarKind value) {
  if (value == FMenuBarStyle) return;
  // A bar inside another bar keeps its style, whichever new one is asked for.
  if (qobject_cast<MenuBar*>(parentWidget())) {
    KitMessages::Show(QStringLiteral("你不能将父类是菜单条的 ") + objectName() + QStringLiteral(" 设置成主菜单条"));
    return;
  }
  if (value == msMainMenuBar && FormHoldsMainMenuBar()) {
    KitMessages::Show(QStringLiteral("窗体中只能存在一个主菜单条"));
    return;
  }
  // Menu mode ends while the old style is still in force; ApplyWindowKind further down reads the
  // new one, so it must follow the assignment.
  if (value != msMainMenuBar) SetMenuMode(false);
  FMenuBarStyle = value;
  F_BackgroundColor->setVisible(value != msMainMenuBar);
  F_SelectedBar->hide();
  ApplyWindowKind();
  if (value == msPopUpBar) hide();
  // Every entry of the tree takes its bar's kind; separators stay lines.
  for (MenuButton* button : MenuButtonList()) {
    const bool onMain = button->FParentBar && button->FParentBar->FMenuBarStyle == msMainMenuBar;
    if (onMain) {
      button->SetMenuButtonStyle(mbMainMenuButton);
      // The width is written straight into the field, so the Realign calls at the end have to come
      // after this loop.
      if (button->FWidth > kWideMainButton) button->FWidth = kNarrowedMainButton;
    } else if (button->FMenuButtonStyle != mbSeparatorBar) {
      button->SetMenuButtonStyle(mbSubMenuButton);
    }
  }
  for (MenuBar* bar : MenuBarList()) bar->Realign();
}

bool MenuBar::FormHoldsMainMenuBar() const {
  const QWidget* form = OwnerForm();
  if (!form) return false;
  for (const MenuBar* bar : form->findChildren<MenuBar*>())
    if (bar != this && bar->FMenuBarStyle == msMainMenuBar) return true;
  return false;
}

void MenuBar::SetTargetButton(MenuButton* value) {
  if (value == FTargetButton) return;
  QPointer<MenuButton> previous = FTargetButton;
  FTargetButton = value;
  if (!value) {
    if (previous) previous->SetMoreArrow(false);
    QWidget* form = OwnerForm();
    // Without a target the bar leaves its host and goes back to being a direct child of the form.
    if (form && parentWidget() != form) setParent(form);
    return;
  }
  const QString refusal = TargetButtonRefusal(value);
  if (!refusal.isEmpty()) {
    FTargetButton = nullptr;
    KitMessages::Show(refusal);
    return;
  }
  MenuBar* host = value->ParentBar();
  // Reparenting triggers FollowParent, which takes over the colours of the new tree, so the move
  // comes before the bar is positioned.
  if (parentWidget() != host) setParent(host);
  if (previous && previous != value) previous->SetMoreArrow(false);
  value->SetMoreArrow(true);
  const QRectF at = value->Bounds();
  // Bars overlap their opener by one pixel. Under a main bar 30 high, an entry at (40, 0) puts the
  // drop-down at (40, 29); beside a drop-down, an entry at (0, 24) that is 120 wide puts it at
  // (119, 24).
  if (host->FMenuBarStyle == msMainMenuBar) SetPosition(QPointF(at.x(), host->Height() + at.y() - 1));
  else SetPosition(QPointF(at.x() + at.width() - 1, at.y()));
}

// The first rule the entry breaks, as its message; empty when it breaks none.
QString MenuBar::TargetButtonRefusal(const MenuButton* value) const {
  if (value->MenuButtonStyle() == mbSeparatorBar) return QStringLiteral(" 菜单分隔条不能做为 TargetButton 设置 ");
  const MenuBar* host = value->ParentBar();
  if (!host) return QStringLiteral(" TargetButton 的父类必须是菜单条 ");
  if (MenuTree::SameName(host, this)) return QStringLiteral(" 要设置的 TargetButton 不能是其父类菜单条中的按钮 ");
  // The entry's bar is opened from this bar, or lies below it anyway.
  bool cycle = MenuTree::BelongsTo(host, this);
  // Example: an entry of this bar opens bar B, and an entry of B is now proposed as this bar's
  // target. B's own target is found among this bar's entries, so each bar would open the other.
  for (const MenuButton* own : Buttons()) cycle = cycle || MenuTree::SameName(host->FTargetButton, own);
  if (cycle) return QStringLiteral(" 不能循环设置菜单 TargetButton ");
  if (FMenuBarStyle == msMainMenuBar) return QStringLiteral(" 主菜单条样式不能设置 TargetButton ");
  return QString();
}

// ---- Colours ------------------------------------------------------------

void MenuBar::SetBackgroundColor(QRgb value) {
  // The loop writes the fields of each bar directly, as calling the setter there would walk the
  // tree again for every bar. The early return also keeps ApplyDefaultColors cheap, which calls
  // these setters on each paint.
  if (value == FBackgroundColor) return;
  for (MenuBar* bar : MenuBarList()) {
    bar->FBackgroundColor = value;
    bar->ShowColours();
  }
}

void MenuBar::SetBorderColor(QRgb value) {
  if (value == FBorderColor) return;
  for (MenuBar* bar : MenuBarList()) {
    bar->FBorderColor = value;
    bar->ShowColours();
  }
}

void MenuBar::SetSelectBarColor(QRgb value) {
  if (value == FSelectBarColor) return;
  for (MenuBar* bar : MenuBarList()) {
    bar->FSelectBarColor = value;
    bar->ShowColours();
  }
}

void MenuBar::SetSelectBarOpacity(float value) {
  // NaN equals nothing, itself included, so it would get past the equality test below. Clamping
  // comes before that test: 1.7 becomes 1.0 and changes nothing if the opacity is already 1.0.
  if (qIsNaN(value)) return;
  value = qBound(0.0f, value, 1.0f);
  if (value == FSelectBarOpacity) return;
  for (MenuBar* bar : MenuBarList()) {
    bar->FSelectBarOpacity = value;
    bar->ShowColours();
  }
}

void MenuBar::SetFontColor(QRgb value) {
  if (value == FFontColor) return;
  for (MenuBar* bar : MenuBarList()) bar->FFontColor = value;
  for (MenuButton* button : MenuButtonList()) button->TakeFontColor(value);
}

void MenuBar::SetDefaultMenubarColor(bool value) {
  if (value == FDefaultMenubarColor) return;
  for (MenuBar* bar : MenuBarList()) {
    bar->FDefaultMenubarColor = value;
    // Only asks for a repaint; paintEvent then applies the default colours. Switching the flag off
    // leaves the last colours in place.
    bar->update();
  }
}

// Entries with a picture index show the list's picture; without a list
// every entry loses its mark.
void MenuBar::SetImages(ImageList* value) {
  if (value == FImages) return;
  for (MenuBar* bar : MenuBarList()) bar->FImages = value;
  for (MenuButton* button : MenuButtonList()) {
    if (value) button->TakeImages(value);
    else button->DropImages();
  }
}

void MenuBar::TakeColoursOf(const MenuBar& root) {
  if (&root == this) return;
  QList<MenuBar*> bars = findChildren<MenuBar*>();
  bars.prepend(this);
  for (MenuBar* bar : bars) {
    bar->FBackgroundColor = root.FBackgroundColor;
    bar->FBorderColor = root.FBorderColor;
    bar->FFontColor = root.FFontColor;
    bar->FSelectBarColor = root.FSelectBarColor;
    bar->FSelectBarOpacity = root.FSelectBarOpacity;
    bar->FDefaultMenubarColor = root.FDefaultMenubarColor;
    bar->FImages = root.FImages;
    bar->ShowColours();
  }
  for (MenuButton* button : findChildren<MenuButton*>()) {
    button->TakeFontColor(root.FFontColor);
    if (root.FImages) button->TakeImages(root.FImages);
  }
}

void MenuBar::ShowColours() {
  F_BackgroundColor->SetFill(QColor::fromRgba(FBackgroundColor));
  F_BackgroundColor->SetStroke(QColor::fromRgba(FBorderColor));
  QColor selection = QColor::fromRgba(FSelectBarColor);
  // The opacity multiplies the colour's own alpha: 0.5 at opacity 0.6 shows as 0.3. Only the local
  // copy changes, so repeated calls do not fade the bar further.
  selection.setAlphaF(selection.alphaF() * FSelectBarOpacity);
  F_SelectedBar->SetFill(selection);
}

// A style book with a background other than opaque white wins, then a solid form colour, then
// black on white. With a form colour the text is white only on exactly opaque black, and black on
// anything else.
void MenuBar::ApplyDefaultColors() {
  QWidget* form = OwnerForm();
  const StyleBook* book = StyleLookup::StyleBookOf(form);
  QRgb background = kWhite;
  QRgb font = kBlack;
  if (book && StyleLookup::BackgroundColorOf(book) != kWhite) {
    background = StyleLookup::BackgroundColorOf(book);
    font = StyleLookup::ButtonTextColorOf(book);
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

void MenuBar::paintEvent(QPaintEvent*) {
  // A handler of OnPaint may delete this bar, so the pointer is checked before any member is read.
  // While the flag is on, colours set by hand last only until the next paint.
  QPointer<MenuBar> self(this);
  emit OnPaint(this);
  if (self && FDefaultMenubarColor) ApplyDefaultColors();
}
