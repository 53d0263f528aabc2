/*
 * Builds a form with a main menu, two drop-downs and a side menu, names its controls so that tests
 * can find them, and shows it. The press counter and OpenMenus let a test see which clicks reached
 * the form and which menus are up.
 */
#include "support/MenuForm.h"

#include <QPushButton>

void PressCountingForm::mousePressEvent(QMouseEvent* event) {
  // Counts just the presses that arrive here: a child widget that accepts a press keeps it from
  // the form.
  ++Presses;
  QWidget::mousePressEvent(event);
}


// Form is declared before Main and Outside in the class, so it exists when both take it as their
// parent; as the parent it also deletes them.
MenuForm::MenuForm() : Main(new MenuBar(&Form)), Outside(new QPushButton(QStringLiteral("外面"), &Form)) {
  Form.resize(800, 600);
  Form.move(100, 100);
  Main->setObjectName(QStringLiteral("mbMain"));
  Main->SetMenuBarStyle(msMainMenuBar);
  MenuButton* file = AddEntry(Main, "mBtnFile", QStringLiteral("文件"));
  MenuButton* edit = AddEntry(Main, "mBtnEdit", QStringLiteral("编辑"));
  AddEntry(Main, "mBtnHelp", QStringLiteral("帮助"));

  // A menu is tied to the button that opens it, so the button has to be made first.
  MenuBar* fileMenu = AddMenu(&Form, "mbFile", file);
  AddEntry(fileMenu, "mBtnNew", QStringLiteral("新建"))->SetShortCut(QStringLiteral("Ctrl+N"));
  MenuButton* recent = AddEntry(fileMenu, "mBtnRecent", QStringLiteral("最近"));
  AddEntry(fileMenu, "mBtnSep", QString())->SetMenuButtonStyle(mbSeparatorBar);
  AddEntry(fileMenu, "mBtnExit", QStringLiteral("退出"));
  MenuBar* recentMenu = AddMenu(&Form, "mbRecent", recent);
  AddEntry(recentMenu, "mBtnRecent1", QStringLiteral("a.db"));
  AddEntry(recentMenu, "mBtnRecent2", QStringLiteral("b.db"));

  MenuBar* editMenu = AddMenu(&Form, "mbEdit", edit);
  AddEntry(editMenu, "mBtnCopy", QStringLiteral("复制"));
  AddEntry(editMenu, "mBtnTickA", QStringLiteral("甲"))->SetGroupIndex(1);
  // Shares group 1 with the entry above, while the tick entry below stays outside the group.
  AddEntry(editMenu, "mBtnTickB", QStringLiteral("乙"))->SetGroupIndex(1);
  AddEntry(editMenu, "mBtnWrap", QStringLiteral("换行"))->SetMark(mTick);

  Outside->setObjectName(QStringLiteral("btnOutside"));
  Outside->setGeometry(400, 400, 120, 40);
  // Shown last, because children added to a form already shown would stay hidden until shown
  // themselves.
  Form.show();
}

QStringList MenuForm::OpenMenus() const {
  QStringList open;
  // The list holds the main bar too, which is on show all the time and so is left out.
  for (MenuBar* bar : Main->MenuBarList())
    if (bar != Main && bar->isVisible()) open.append(bar->objectName());
  return open;
}
