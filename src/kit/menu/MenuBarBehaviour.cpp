// How a menu tree behaves while the user works with it. A tree is closed
// or in menu mode (kept by its root). In menu mode the drop-downs of the
// main bar follow the mouse along the bar, entries with an arrow open side
// menus, and releasing the mouse button on a command runs it and closes the
// tree. A pop-up bar opens at a point; a left press on one of its entries
// closes it and runs that entry's command. The closing watch (MenuWatch)
// closes the tree when the user works elsewhere.
#include <QMouseEvent>
#include <algorithm>

#include "kit/KitMessages.h"
#include "kit/controls/Rectangle.h"
#include "kit/menu/MenuBar.h"
#include "kit/menu/MenuButton.h"
#include "kit/menu/MenuTree.h"
#include "kit/menu/MenuWatch.h"
#include "kit/style/StyleLookup.h"

bool MenuBar::MenuButtonPressed() const { return RootMenuBar()->FMenuButtonPressed; }

// Only the root's mode counts; the watch runs exactly while it is on.
void MenuBar::SetMenuMode(bool value) {
  FMenuButtonPressed = value;
  if (value) FWatch->Start();
  else FWatch->Stop();
}

void MenuBar::PopUp(qreal X, qreal Y) {
  if (FMenuBarStyle != msPopUpBar) {
    KitMessages::Show(QStringLiteral(" PopUp 函数只适用于 MenuBarStyle = TQVMenuBarStyle.msPopupBar "));
    return;
  }
  // Near the right or bottom edge of its parent the bar opens to the left
  // of the point or above it.
  QPointF at(X, Y);
  if (const QWidget* parent = parentWidget()) {
    const QSizeF room = QSizeF(parent->size()) / ParentScale();
    if (X + Width() > room.width()) at.setX(X - Width());
    if (Y + Height() > room.height()) at.setY(Y - Height());
  }
  SetPosition(at);
  show();
  RootMenuBar()->SetMenuMode(true);
}

// An open menu is left as it is: showing and hiding windows under the mouse
// makes the platform report the mouse entering again.
void MenuBar::ShowDropDownMenu(MenuButton* button) {
  MenuBar* root = RootMenuBar();
  MenuBar* dropDown = root->BarOpenedBy(button, false);
  root->HideSubMenuBars(dropDown);
  if (!dropDown || dropDown->isVisible()) return;
  const QRectF at = button->Bounds();
  dropDown->SetPosition(QPointF(at.x(), at.y() + at.height() - 1));
  dropDown->show();
}

void MenuBar::ShowSideSubMenu(MenuButton* button) {
  MenuBar* side = RootMenuBar()->BarOpenedBy(button, true);
  if (!side || side->isVisible()) return;
  const QRectF at = button->Bounds();
  side->SetPosition(QPointF(at.x() + at.width() - 1, at.y()));
  side->show();
}

void MenuBar::HideSubMenuBars(MenuBar* except) {
  for (MenuBar* bar : findChildren<MenuBar*>()) {
    if (bar == except || bar->isHidden()) continue;
    bar->F_SelectedBar->hide();
    bar->hide();
  }
  StyleLookup::RepaintFormBackground(OwnerForm());
}

// Leaves menu mode with everything the tree opened closed.
void MenuBar::CloseMenus() {
  MenuBar* root = RootMenuBar();
  root->F_SelectedBar->hide();
  if (root->FMenuBarStyle == msPopUpBar) root->hide();
  else root->HideSubMenuBars();
  root->SetMenuMode(false);
}

// ---- The selection bar --------------------------------------------------

// Under a main-bar button it covers the button; in a menu it keeps a pixel
// off the bar's outline at either side.
void MenuBar::ShowSelection(const MenuButton* button) {
  QRectF under = button->Bounds();
  if (FMenuBarStyle != msMainMenuBar) under = QRectF(under.x() + 1, under.y() + 1, under.width() - 2, under.height());
  F_SelectedBar->setGeometry(MenuTree::ToPixels(under, AbsoluteScale()));
  F_SelectedBar->setVisible(button->MenuButtonStyle() != mbSeparatorBar);
}

// ---- The mouse on bars and entries --------------------------------------

void MenuBar::ButtonEntered(MenuButton* button) {
  FOldSelectButton = FSelectedButton;
  FSelectedButton = button;
  ShowSelection(button);
  if (FMenuBarStyle == msMainMenuBar) {
    if (MenuButtonPressed()) ShowDropDownMenu(button);
  } else if (FMenuBarStyle == msSubMenuBar) {
    MenuBar* side = button->MoreArrow() ? RootMenuBar()->BarOpenedBy(button, true) : nullptr;
    HideSubMenuBars(side);
    if (side) ShowSideSubMenu(button);
  }
  // The path to an open menu stays highlighted: the entry that opened it.
  if (FTargetButton && FTargetButton->ParentBar()) FTargetButton->ParentBar()->ShowSelection(FTargetButton);
}

void MenuBar::ButtonLeft(MenuButton*) { F_SelectedBar->hide(); }

// Coming into a menu closes what its entries opened, unless the mouse
// comes straight onto the entry that keeps its side menu open.
void MenuBar::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (FMenuBarStyle != msSubMenuBar) return;
  const auto* over = qobject_cast<MenuButton*>(childAt(event->position().toPoint()));
  if (over && over->MoreArrow() && over->isEnabled()) return;
  HideSubMenuBars();
}

void MenuBar::ButtonPressed(MenuButton* button, Qt::MouseButton mouseButton) {
  QPointer<MenuBar> self(this);
  QPointer<MenuButton> pressed(button);
  emit OnButtonClick(this, button);
  if (self && pressed && FSelectedButton != FOldSelectButton) emit OnChange(this);
  if (!self || !pressed || mouseButton != Qt::LeftButton) return;
  if (FMenuBarStyle == msMainMenuBar) {
    MenuBar* root = RootMenuBar();
    root->SetMenuMode(!root->FMenuButtonPressed);
    if (root->FMenuButtonPressed) ShowDropDownMenu(button);
    else root->HideSubMenuBars();
  } else if (FMenuBarStyle == msPopUpBar) {
    // The left press closes a pop-up menu, so it is the entry's click: the
    // command runs now, as the release that follows finds the entry hidden.
    CloseMenus();
    if (pressed) emit pressed->OnClick();
  }
}

// After the entry's command: a command closes the whole tree, a tick
// entry changes its check mark (in a group it becomes the checked one).
void MenuBar::EntryReleased(MenuButton* button) {
  QPointer<MenuButton> released(button);
  if (!button->MoreArrow()) CloseMenus();
  StyleLookup::RepaintFormBackground(OwnerForm());
  if (!released || button->Mark() != mTick) return;
  if (button->GroupIndex() == 0) {
    button->SetIsCheck(!button->IsCheck());
    return;
  }
  for (MenuButton* other : Buttons())
    if (other->GroupIndex() == button->GroupIndex()) other->SetIsCheck(false);
  button->SetIsCheck(true);
}

// A press on a main bar beside its buttons closes its menus.
void MenuBar::mousePressEvent(QMouseEvent* event) {
  event->accept();
  QPointer<MenuBar> self(this);
  if (FMenuBarStyle == msMainMenuBar) CloseMenus();
  if (self) emit OnMouseDown(this, event->button(), event->position() / AbsoluteScale());
}

// The enabled entry of this tree at a point of the screen, looked up in the
// tree's open menus before the root itself.
MenuButton* MenuBar::ButtonAt(const QPoint& globalPosition) const {
  QList<MenuBar*> bars = MenuBarList();
  std::reverse(bars.begin(), bars.end());
  for (const MenuBar* bar : bars) {
    if (!bar->isVisible()) continue;
    const QPoint local = bar->mapFromGlobal(globalPosition);
    if (!bar->rect().contains(local)) continue;
    auto* button = qobject_cast<MenuButton*>(bar->childAt(local));
    return button && button->isEnabled() ? button : nullptr;
  }
  return nullptr;
}
