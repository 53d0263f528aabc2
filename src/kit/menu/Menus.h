#pragma once
// The program's own menus: menu bars (MenuBar) holding entries
// (MenuButton), for the main menu of a window, drop-down and side menus
// and pop-up menus. Their messages go through KitMessages.
#include "kit/KitMessages.h"
#include "kit/menu/MenuBar.h"
#include "kit/menu/MenuButton.h"
#include "kit/menu/MenuTypes.h"

class QWidget;

namespace Menus {
// A named entry with a text, appended to the bar.
MenuButton* AddEntry(MenuBar* bar, const char* name, const QString& text);
// A named drop-down (or side) menu on the form, opened by the target entry.
MenuBar* AddMenu(QWidget* form, const char* name, MenuButton* target);
}  // namespace Menus
