/*
 * Keeps an entry's text, mark and size consistent and turns its mouse events into calls on its
 * bar. A change of text or style ends in CalcMenuButtonWidth and Relayout; the bar's Realign then
 * answers with PlaceInBar. A change of parent arrives in event() and leads through FollowParent to
 * LeaveBar and JoinBar, so the widget parent decides which bar owns the entry. Tick, group, arrow
 * and shortcut restrict each other, so their setters call one another and store their own value
 * first. FDragOver carries the entry under a held mouse button from press to release.
 */
#include "kit/menu/MenuButton.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>

#include "base/TextUtils.h"
#include "kit/glyphs/ImageList.h"
#include "kit/menu/MenuBar.h"
#include "kit/menu/MenuButtonPainter.h"
#include "kit/menu/MenuTree.h"
#include "kit/style/StyleLookup.h"

using namespace MenuMetrics;

namespace {
bool HasText(const QString& text) { return !TextUtils::TrimControl(text).isEmpty(); }
}  // namespace

MenuButton::MenuButton(QWidget* parent)
    : QWidget(parent), FBounds(0, 0, kButtonWidth, kButtonHeight), FWidth(kButtonWidth) {
  setFocusPolicy(Qt::NoFocus);
  ApplyStyle();
  // Called directly, because a parent change handled while the QWidget base is being constructed
  // does not reach this class's event().
  FollowParent();
}

MenuButton::~MenuButton() { LeaveBar(); }

MenuBar* MenuButton::ParentBar() const { return FParentBar; }
ImageList* MenuButton::Images() const { return FImages; }

MenuBar* MenuButton::RootMenuBar() const { return FParentBar ? FParentBar->RootMenuBar() : nullptr; }

// ---- Properties ---------------------------------------------------------

void MenuButton::SetMenuButtonStyle(MenuButtonKind value) {
  if (value == FMenuButtonStyle) return;
  FMenuButtonStyle = value;
  ApplyStyle();
}

void MenuButton::ApplyStyle() {
  // A separator lets the mouse through to its bar, so it is never entered, pressed or released
  // itself.
  setAttribute(Qt::WA_TransparentForMouseEvents, FMenuButtonStyle == mbSeparatorBar);
  // Every change of style enables the entry again, even one that was disabled before.
  setEnabled(true);
  FMargins = QMarginsF();
  MenuButtonParts& p = FParts;
  switch (FMenuButtonStyle) {
    case mbMainMenuButton:
      p.MarkArea = p.ArrowArea = p.SeparatorLine = p.ShortCut = false;
      p.Text = p.TextCentred = true;
      // Written directly, as SetIsCheck ignores entries that are not mbSubMenuButton.
      FIsCheck = p.TickMark = false;
      break;
    case mbSubMenuButton:
      p.MarkArea = p.ArrowArea = p.ShortCut = p.Text = true;
      p.TextCentred = p.SeparatorLine = false;
      ShowMarkOfSubEntry();
      break;
    case mbSeparatorBar:
      // The bar adds these around the line: with the stack at y = 20 the separator sits at 23 and
      // the next entry starts at 24 plus kSeparatorHeight.
      FMargins = QMarginsF(0, 3, 0, 1);
      p.MarkArea = p.ArrowArea = p.ShortCut = p.Text = false;
      p.SeparatorLine = true;
      FIsCheck = p.TickMark = false;
      break;
  }
  CalcMenuButtonWidth();
}

// The marks a sub-menu entry shows for its Mark; mChar keeps what is shown.
void MenuButton::ShowMarkOfSubEntry() {
  if (FMark == mChar) return;
  FParts.ImageMark = FMark == mImageList;
  FParts.IconMark = FMark == mIcon;
  FParts.TickMark = FMark == mTick && FIsCheck;
  FParts.CharMark = false;
}

void MenuButton::SetButtonText(const QString& value) {
  if (value == FButtonText) return;
  FButtonText = value;
  CalcMenuButtonWidth();
}

void MenuButton::SetShortCut(const QString& value) {
  if (value == FShortCut) return;
  FShortCut = value;
  // Shortcut and arrow exclude each other. Only a shortcut with text removes the arrow, since
  // SetMoreArrow(true) clears the shortcut through here and must not be undone.
  if (HasText(value)) SetMoreArrow(false);
  CalcMenuButtonWidth();
}

void MenuButton::SetMark(MenuMark value) {
  if (FMenuButtonStyle != mbSubMenuButton || value == FMark) return;
  FMark = value;
  FParts.ImageMark = value == mImageList;
  FParts.IconMark = value == mIcon;
  FParts.TickMark = value == mTick && FIsCheck;
  FParts.CharMark = value == mChar;
  if (value != mIcon) FIconBitmap = QPixmap();
  // Check and group belong to tick entries, so any other mark drops both.
  if (value != mTick) {
    FIsCheck = false;
    FGroupIndex = 0;
  }
  update();
}

void MenuButton::SetImageIndex(int value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  // Without a list the index is only stored; TakeImages shows it once a list arrives.
  if (FImages) ShowImageIndex();
  update();
}

// With an image list: the mark becomes the list's picture; -1 shows none.
void MenuButton::ShowImageIndex() {
  // Comes first because SetMark turns ImageMark on; for -1 the next line turns it off again.
  SetMark(mImageList);
  FParts.ImageMark = FImageIndex != -1;
  if (FImageIndex != -1) FParts.IconMark = FParts.TickMark = false;
}

void MenuButton::SetIconBitmap(const QPixmap& value) {
  // The key tells pixmaps apart by identity, not content: a copy counts as the same, an equal
  // picture loaded again as new.
  if (value.cacheKey() == FIconBitmap.cacheKey()) return;
  FIconBitmap = value;
  if (FMenuButtonStyle == mbSubMenuButton) {
    FParts.IconMark = !value.isNull();
    if (!value.isNull()) {
      FParts.TickMark = FIsCheck = false;
      SetMark(mIcon);
    }
  }
  update();
}

void MenuButton::SetChar(QChar value) {
  if (value == FChar) return;
  FChar = value;
  update();
}

void MenuButton::SetIsCheck(bool value) {
  if (FMenuButtonStyle != mbSubMenuButton || value == FIsCheck) return;
  // Stored before SetMark(mTick), which derives TickMark from it.
  FIsCheck = value;
  FParts.TickMark = value;
  FParts.IconMark = FParts.ImageMark = false;
  if (value && FGroupIndex == 0) {
    SetMark(mTick);
    FIconBitmap = QPixmap();
    SetMoreArrow(false);
  } else if (value) {
    // The others are unchecked with SetIsCheck(false), which takes neither branch, so the calls
    // end after one level.
    UncheckGroupInTree();
  }
  update();
}

void MenuButton::UncheckGroupInTree() {
  const MenuBar* root = RootMenuBar();
  if (!root) return;
  // A group spans the whole tree: entries with the same number in two different menus still
  // exclude each other.
  for (MenuButton* button : root->MenuButtonList())
    if (button != this && button->FGroupIndex == FGroupIndex) button->SetIsCheck(false);
}

void MenuButton::SetGroupIndex(int value) {
  if (value == FGroupIndex) return;
  FGroupIndex = value;
  if (value != 0) {
    // SetMark clears the group only for marks other than mTick, so the number just stored
    // survives.
    SetMark(mTick);
    SetMoreArrow(false);
  }
  update();
}

void MenuButton::SetMoreArrow(bool value) {
  if (FMenuButtonStyle != mbSubMenuButton || value == FMoreArrow) return;
  FMoreArrow = value;
  if (value) {
    // An arrow entry opens a side menu instead of being ticked, so it gives up group, check,
    // shortcut and tick mark.
    FGroupIndex = 0;
    SetIsCheck(false);
    SetShortCut(QString());
    if (FMark == mTick) SetMark(mNone);
  }
  update();
}

// ---- Sizes --------------------------------------------------------------

QFont MenuButton::MenuFont() const {
  QFont menuFont = font();
  // Widths are measured at this fixed unscaled size, whatever size the widget's font has; the
  // scale is applied only when the bar places the entry.
  menuFont.setPixelSize(int(kFontSize));
  return menuFont;
}

qreal MenuButton::ItemHeight() const {
  return FMenuButtonStyle == mbSeparatorBar ? kSeparatorHeight : kButtonHeight;
}

qreal MenuButton::ArrowAreaWidth() const {
  return qMax<qreal>(0, ItemHeight() - kArrowAreaMargins.top() - kArrowAreaMargins.bottom());
}

void MenuButton::CalcMenuButtonWidth() {
  const QFont menuFont = MenuFont();
  if (FMenuButtonStyle == mbMainMenuButton) {
    FWidth = (HasText(FButtonText) ? StyleLookup::TextWidthOf(FButtonText, menuFont) : kEmptyMainText) + kMainTextRoom;
    // Zero keeps a main button from widening a bar that stacks its entries, which takes the
    // largest preferred width.
    FPreferredWidth = 0;
  } else {
    // Mark and arrow areas count even when the entry shows neither.
    qreal width = kMarkAreaSpan + kArrowAreaMargins.left() + ArrowAreaWidth() + kArrowAreaMargins.right();
    if (HasText(FButtonText)) width += StyleLookup::TextWidthOf(FButtonText, menuFont);
    if (HasText(FShortCut)) width += StyleLookup::TextWidthOf(FShortCut, menuFont);
    FPreferredWidth = width + kEntryRoom;
  }
  Relayout();
}

qreal MenuButton::Scale() const { return FParentBar ? FParentBar->AbsoluteScale() : 1; }

// In a bar the bar lays the entry out; outside one it keeps its own size.
void MenuButton::Relayout() {
  if (FParentBar) {
    // The whole bar is laid out again, as a new width can move the neighbours or widen every entry
    // of a menu.
    FParentBar->Realign();
  } else {
    FBounds.setSize(QSizeF(FWidth, ItemHeight()));
    resize(qRound(FWidth), qRound(ItemHeight()));
  }
  update();
}

void MenuButton::PlaceInBar(const QRectF& bounds, qreal scale) {
  // Must not go through Relayout: that would make the bar realign and call back here.
  FBounds = bounds;
  setGeometry(MenuTree::ToPixels(bounds, scale));
  update();
}

// ---- Membership of a bar ------------------------------------------------

bool MenuButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
      FollowParent();
      break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      // Realign skips hidden entries, so showing or hiding one closes or opens a gap for the rest.
      if (FParentBar) FParentBar->Realign();
      break;
    case QEvent::FontChange:
      CalcMenuButtonWidth();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

// An entry holds no controls: a button put into it goes to the entry's bar
// (FollowParent), anything else to the form, once it is fully made.
void MenuButton::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (!event->added() || !event->child()->isWidgetType()) return;
  // The child may be gone or moved by the time this runs: the QPointer is then null, or
  // RefuseChild sees another parent. With this entry as context, the call is dropped if the entry
  // is destroyed first.
  QMetaObject::invokeMethod(
      this, [this, child = QPointer<QObject>(event->child())] { RefuseChild(child); }, Qt::QueuedConnection);
}

void MenuButton::RefuseChild(QObject* child) {
  if (!child || child->parent() != this || qobject_cast<MenuButton*>(child)) return;
  // The cast holds because childEvent queues widgets only. Without a form the child stays where it
  // is.
  if (QWidget* form = MenuTree::OwnerFormOf(this)) static_cast<QWidget*>(child)->setParent(form);
}

void MenuButton::FollowParent() {
  if (auto* host = qobject_cast<MenuButton*>(parentWidget())) {
    setParent(host->parentWidget());  // comes back here as a parent change
    return;
  }
  auto* bar = qobject_cast<MenuBar*>(parentWidget());
  if (bar == FParentBar) return;
  // Must precede JoinBar, which overwrites FParentBar; the old bar would otherwise not be told to
  // forget this entry.
  LeaveBar();
  if (bar) JoinBar(bar);
  else Relayout();
}

void MenuButton::JoinBar(MenuBar* bar) {
  // Set first, so that the layout started by the style change below already reaches the new bar.
  FParentBar = bar;
  // An entry shows with its bar unless it was hidden on purpose (Qt hides a
  // widget added to a shown parent).
  if (isHidden() && !testAttribute(Qt::WA_WState_ExplicitShowHide)) show();
  // Joining replaces whatever style the entry had, so a separator has to be given its style after
  // it is in the bar.
  SetMenuButtonStyle(bar->MenuBarStyle() == msMainMenuBar ? mbMainMenuButton : mbSubMenuButton);
  if (bar->Images()) TakeImages(bar->Images());
  TakeFontColor(bar->FontColor());
  // Needed even after the style call, which returns early when the style already matches.
  bar->Realign();
}

// Out of its bar an entry keeps no root, no bar and no image list, and the
// tree's bars stop opening from it.
void MenuButton::LeaveBar() {
  MenuBar* bar = FParentBar;
  if (!bar) return;
  // Cleared before the bar is told, so anything called back on this entry finds it without a bar.
  FParentBar = nullptr;
  if (FImages) disconnect(FImages, nullptr, this, nullptr);
  FImages = nullptr;
  bar->ForgetButton(this);
}

void MenuButton::TakeFontColor(QRgb color) {
  if (color == FFontColor) return;
  FFontColor = color;
  update();
}

void MenuButton::TakeImages(ImageList* images) {
  // Reconnecting only for a different list keeps one connection per list; a second would repeat
  // every update.
  if (images != FImages) {
    if (FImages) disconnect(FImages, nullptr, this, nullptr);
    FImages = images;
    if (images) connect(images, &ImageList::Changed, this, qOverload<>(&QWidget::update));
  }
  if (images && FImageIndex >= 0) ShowImageIndex();
  update();
}

void MenuButton::DropImages() {
  TakeImages(nullptr);
  // Removes any mark, check and group included, but keeps FImageIndex, so a later list brings the
  // picture back.
  SetMark(mNone);
}

// ---- Mouse --------------------------------------------------------------

void MenuButton::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (FParentBar && isEnabled()) FParentBar->ButtonEntered(this);
}

void MenuButton::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (FParentBar) FParentBar->ButtonLeft(this);
}

void MenuButton::mousePressEvent(QMouseEvent* event) {
  event->accept();
  FDragOver = this;
  // Stays last: the press runs signal handlers, which may delete this entry.
  if (FParentBar) FParentBar->ButtonPressed(this, event->button());
}

// While the pressed mouse button is held, Qt gives every move to this
// entry; the entries passed over are entered and left as if hovered.
void MenuButton::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !FParentBar) return;
  MenuButton* under = FParentBar->RootMenuBar()->ButtonAt(event->globalPosition().toPoint());
  if (under == FDragOver) return;
  // Leaving comes before entering, because both act on the same selection bar when the two entries
  // share a menu; reversed, the new highlight would be hidden.
  if (FDragOver && FDragOver->FParentBar) FDragOver->FParentBar->ButtonLeft(FDragOver);
  FDragOver = under;
  if (under) under->FParentBar->ButtonEntered(under);
}

void MenuButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  QPointer<MenuButton> target = FDragOver;
  // Cleared before the command runs, since its handler may delete this entry.
  FDragOver = nullptr;
  // Without a bar, moves do not update FDragOver, so a button dragged off and released outside is
  // caught here.
  if (target == this && !rect().contains(event->position().toPoint())) return;
  // The entry under the mouse is clicked, not the pressed one: press on one, drag to another, and
  // the second one's command runs.
  if (target) target->ReleasedOn();
}

// A double click is two presses to the menus; the second needs no repeat.
void MenuButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// The usual click, and for a sub-menu entry the end of the menu: it runs
// first, then the tree closes (unless the entry opens a side menu).
void MenuButton::ReleasedOn() {
  // In a pop-up menu the press has already hidden the entry and run its command, so this stops the
  // release from running it twice.
  if (!isVisible() || !isEnabled()) return;
  QPointer<MenuButton> self(this);
  emit OnClick();
  if (!self) return;
  if (FParentBar && FParentBar->MenuBarStyle() == msSubMenuBar) FParentBar->EntryReleased(this);
}

// ---- Painting -----------------------------------------------------------

void MenuButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal scale = Scale();
  // The painter gets unscaled sizes: 180 by 33 pixels at scale 1.5 become 120 by 22.
  MenuButtonPainter(*this, QSizeF(width() / scale, height() / scale), scale).Paint(painter);
}
