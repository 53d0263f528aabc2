#pragma once
// A shown form with a small menu tree, built as a window builds its menu:
//
//   mbMain (main bar): mBtnFile "文件", mBtnEdit "编辑", mBtnHelp "帮助"
//   mbFile  (drop-down of mBtnFile): mBtnNew "新建" (Ctrl+N), mBtnRecent
//           "最近" (opens mbRecent), mBtnSep (separator), mBtnExit "退出"
//   mbRecent (side menu of mBtnRecent): mBtnRecent1 "a.db", mBtnRecent2 "b.db"
//   mbEdit  (drop-down of mBtnEdit): mBtnCopy "复制", mBtnTickA and
//           mBtnTickB (group 1), mBtnWrap (tick, group 0)
//
// and, outside the menus, a push button "btnOutside". Controls are found by
// name with Get<T>(name).
#include <QWidget>

#include "kit/menu/Menus.h"

class QPushButton;

// Counts the presses that reach it (the bare form).
class PressCountingForm : public QWidget {
 public:
  int Presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class MenuForm {
 public:
  MenuForm();

  template <typename T = MenuButton>
  T* Get(const char* name) const {
    return Form.findChild<T*>(QLatin1String(name));
  }
  MenuBar* Bar(const char* name) const { return Get<MenuBar>(name); }

  // The names of the drop-down and side menus shown, in tree order.
  QStringList OpenMenus() const;

  PressCountingForm Form;
  MenuBar* Main;
  QPushButton* Outside;
};

using Menus::AddEntry;
using Menus::AddMenu;
