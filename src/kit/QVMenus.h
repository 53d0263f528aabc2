#pragma once
// The program's own menus: menu bars (TQVMenuBar) holding entries
// (TQVMenuButton), for the main menu of a window, drop-down and side menus
// and pop-up menus. Their messages go through KitMessages.
#include "kit/KitMessages.h"
#include "kit/QVMenuBar.h"
#include "kit/QVMenuButton.h"
#include "kit/QVMenuTypes.h"

class QWidget;

namespace QVMenus {
// A named entry with a text, appended to the bar.
TQVMenuButton* AddEntry(TQVMenuBar* bar, const char* name, const QString& text);
// A named drop-down (or side) menu on the form, opened by the target entry.
TQVMenuBar* AddMenu(QWidget* form, const char* name, TQVMenuButton* target);
}  // namespace QVMenus
