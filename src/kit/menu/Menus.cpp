/*
 * Creates menu bars and entries that their Qt parent owns and deletes; callers use the returned
 * pointers only for further set-up.
 */
#include "kit/menu/Menus.h"

namespace Menus {

MenuButton* AddEntry(MenuBar* bar, const char* name, const QString& text) {
  auto* entry = new MenuButton(bar);
  entry->setObjectName(QLatin1String(name));
  entry->SetButtonText(text);
  return entry;
}

MenuBar* AddMenu(QWidget* form, const char* name, MenuButton* target) {
  auto* bar = new MenuBar(form);
  bar->setObjectName(QLatin1String(name));
  bar->SetTargetButton(target);
  return bar;
}

}  // namespace Menus
