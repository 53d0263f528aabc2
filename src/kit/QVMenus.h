#pragma once
// The program's own menus: menu bars (TQVMenuBar) holding entries
// (TQVMenuButton), for the main menu of a window, drop-down and side menus
// and pop-up menus. Their messages go through KitMessages.
#include "kit/KitMessages.h"
#include "kit/QVMenuBar.h"
#include "kit/QVMenuButton.h"
#include "kit/QVMenuTypes.h"
