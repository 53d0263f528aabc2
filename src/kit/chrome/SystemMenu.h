#pragma once
// The system menu of a title bar: a pop-up menu of the window operations
// (restore, move, size, minimise, maximise, close) that the title strip's
// right button or the logo opens. The menu lives on the form, so that it
// can open anywhere over the window; the title bar says where and in which
// window state it opens, and carries out the command chosen.
//
// Parts, found by object name: the menu "F_PopupMMC_MenuBar" with its
// entries "PopupBtnRestore", "PopupBtnMove", "PopupBtnSize", "PopupBtnMin",
// "PopupBtnMax", "PopupBtnSeparator" and "PopupBtnClose"; the timer
// "F_TimerHidePopupMenuBar".
#include <QObject>
#include <QPointF>
#include <QRgb>

#include "kit/chrome/TitleBarTypes.h"

class QTimer;
class QWidget;
class MenuBar;
class MenuButton;

// The commands of the enabled entries; moving and sizing are never offered.
enum class SystemMenuCommand { Restore, Minimize, Maximize, Close };

class SystemMenu : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWatchInterval = 300;  // milliseconds

  // The menu is created hidden on `form`; its owner removes it with the form's
  // other parts.
  SystemMenu(QWidget& form, QObject* parent);

  MenuBar* Menu() const { return F_PopupMMC_MenuBar; }
  // From opening to the next press anywhere, a command or Hide(); the
  // closing watch notices a menu closed by a press elsewhere.
  bool Shown() const { return FShown; }
  // Opens at a point of the form with the entries enabled for the window's
  // state and buttons.
  void Open(const QPointF& at, bool maximized, TitleButtonSet buttons);
  void Hide();
  // Background, border and text; the selection bar is the text colour, faint.
  void SetColours(QRgb background, QRgb border, QRgb font);

 signals:
  void Chosen(SystemMenuCommand command);
  void ShownChanged(bool shown);

 private:
  MenuButton* AddEntry(const char* name, QChar mark, const QString& text);
  void SetShown(bool shown);
  void Watch();
  void EntryPressed(MenuBar* sender, MenuButton* entry);

  MenuBar* F_PopupMMC_MenuBar;
  MenuButton* FRestore;
  MenuButton* FMinimize;
  MenuButton* FMaximize;
  MenuButton* FClose;
  QTimer* F_TimerHidePopupMenuBar;
  bool FShown = false;
};
