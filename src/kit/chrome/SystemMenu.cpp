/*
 * Builds the pop-up menu of window commands, opens it with the entries that suit the window's
 * state, and turns a press on an entry into a Chosen signal. Control runs from Open() through
 * SetShown(), which starts the timer, until Hide() or a Watch() tick that finds the menu already
 * closed. SetShown() alone changes FShown, so that the timer and ShownChanged stay in step with
 * it.
 */
#include "kit/chrome/SystemMenu.h"

#include <QTimer>

#include "kit/menu/MenuBar.h"
#include "kit/menu/MenuButton.h"
#include "kit/style/StyleLookup.h"

namespace {
constexpr float kSelectBarOpacity = 0.3f;
}

SystemMenu::SystemMenu(QWidget& form, QObject* parent)
    : QObject(parent),
      F_PopupMMC_MenuBar(new MenuBar(&form)),
      F_TimerHidePopupMenuBar(new QTimer(this)) {
  F_PopupMMC_MenuBar->setObjectName(QStringLiteral("F_PopupMMC_MenuBar"));
  F_PopupMMC_MenuBar->SetDefaultMenubarColor(false);
  F_PopupMMC_MenuBar->SetMenuBarStyle(msPopUpBar);
  F_PopupMMC_MenuBar->SetSelectBarOpacity(kSelectBarOpacity);
  FRestore = AddEntry("PopupBtnRestore", u'2', QStringLiteral("还原"));
  // Neither this entry nor the next is kept in a member, so nothing here enables them later and
  // EntryPressed() matches no command to them.
  AddEntry("PopupBtnMove", u' ', QStringLiteral("移动"))->setEnabled(false);
  AddEntry("PopupBtnSize", u' ', QStringLiteral("大小"))->setEnabled(false);
  FMinimize = AddEntry("PopupBtnMin", u'0', QStringLiteral("最小化"));
  FMaximize = AddEntry("PopupBtnMax", u'1', QStringLiteral("最大化"));
  auto* separator = new MenuButton(F_PopupMMC_MenuBar);
  separator->setObjectName(QStringLiteral("PopupBtnSeparator"));
  separator->SetMenuButtonStyle(mbSeparatorBar);
  FClose = AddEntry("PopupBtnClose", u'r', QStringLiteral("关闭"));
  FClose->SetShortCut(QStringLiteral("Alt + C"));
  connect(F_PopupMMC_MenuBar, &MenuBar::OnButtonClick, this, &SystemMenu::EntryPressed);

  F_TimerHidePopupMenuBar->setObjectName(QStringLiteral("F_TimerHidePopupMenuBar"));
  F_TimerHidePopupMenuBar->setInterval(kWatchInterval);
  connect(F_TimerHidePopupMenuBar, &QTimer::timeout, this, &SystemMenu::Watch);
}

MenuButton* SystemMenu::AddEntry(const char* name, QChar mark, const QString& text) {
  auto* entry = new MenuButton(F_PopupMMC_MenuBar);
  entry->setObjectName(QLatin1String(name));
  entry->SetMark(mChar);
  entry->SetChar(mark);
  entry->SetButtonText(text);
  return entry;
}

// Sets the entries afresh at each opening, since the window may have changed in between. A normal
// window with tbMinimize but not tbMaximize gets Minimize alone of these three; Close is left as
// it is.
void SystemMenu::Open(const QPointF& at, bool maximized, TitleButtonSet buttons) {
  FRestore->setEnabled(maximized);
  FMinimize->setEnabled(buttons.testFlag(tbMinimize));
  FMaximize->setEnabled(!maximized && buttons.testFlag(tbMaximize));
  F_PopupMMC_MenuBar->PopUp(at.x(), at.y());
  F_PopupMMC_MenuBar->raise();
  SetShown(true);
}

void SystemMenu::Hide() {
  if (F_PopupMMC_MenuBar->isVisible()) F_PopupMMC_MenuBar->CloseMenus();
  SetShown(false);
}

void SystemMenu::SetColours(QRgb background, QRgb border, QRgb font) {
  F_PopupMMC_MenuBar->SetBackgroundColor(background);
  F_PopupMMC_MenuBar->SetBorderColor(border);
  F_PopupMMC_MenuBar->SetFontColor(font);
  F_PopupMMC_MenuBar->SetSelectBarColor(font);
}

void SystemMenu::SetShown(bool shown) {
  // Comes before the comparison, so that opening a menu that is already open restarts the
  // interval.
  if (shown) F_TimerHidePopupMenuBar->start();
  else F_TimerHidePopupMenuBar->stop();
  if (shown == FShown) return;
  FShown = shown;
  emit ShownChanged(shown);
}

// The menu's own watch closes it on a press anywhere outside it or when the
// window is no longer the active one; this one follows up on that and
// keeps the form's background fresh under the open menu.
void SystemMenu::Watch() {
  if (!F_PopupMMC_MenuBar->isVisible()) {
    SetShown(false);
    return;
  }
  StyleLookup::RepaintFormBackground(F_PopupMMC_MenuBar->OwnerForm());
}

// Any press on an entry closes the menu and carries the entry out.
void SystemMenu::EntryPressed(MenuBar*, MenuButton* entry) {
  // Hidden first, so that ShownChanged(false) has gone out before the command changes or closes
  // the window.
  Hide();
  if (entry == FRestore) emit Chosen(SystemMenuCommand::Restore);
  else if (entry == FMinimize) emit Chosen(SystemMenuCommand::Minimize);
  else if (entry == FMaximize) emit Chosen(SystemMenuCommand::Maximize);
  else if (entry == FClose) emit Chosen(SystemMenuCommand::Close);
}
