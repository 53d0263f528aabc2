#pragma once
// Kinds and measures shared by the menu bar (MenuBar) and its entries
// (MenuButton). Measures are unscaled: a bar draws them times its scale.
#include <QMarginsF>

enum MenuBarKind { msMainMenuBar, msSubMenuBar, msPopUpBar };
enum MenuButtonKind { mbMainMenuButton, mbSubMenuButton, mbSeparatorBar };
enum MenuMark { mNone, mImageList, mIcon, mTick, mChar };

namespace MenuMetrics {
inline constexpr qreal kButtonWidth = 200;  // a new entry, and a bar without entries
inline constexpr qreal kButtonHeight = 27;  // also the height of a main bar
inline constexpr qreal kSeparatorHeight = 1;
inline constexpr qreal kFontSize = 14;  // pixels, text, short cut and character mark

// The mark area at the left of an entry and the arrow area at its right
// (as wide as it is high).
inline constexpr qreal kMarkAreaWidth = 27;
inline constexpr QMarginsF kMarkAreaMargins{3, 5, 3, 1};
inline constexpr QMarginsF kArrowAreaMargins{0, 8, 7, 6};
inline constexpr qreal kMarkAreaSpan = kMarkAreaMargins.left() + kMarkAreaWidth + kMarkAreaMargins.right();

// Widths: a main-bar button is its text plus kMainTextRoom (kEmptyMainText
// stands for an empty text); a sub-menu entry adds kEntryRoom to its parts.
inline constexpr qreal kMainTextRoom = 12;
inline constexpr qreal kEmptyMainText = 80;
inline constexpr qreal kEntryRoom = 30;
inline constexpr qreal kWideMainButton = 300;  // a main-bar button wider than this ...
inline constexpr qreal kNarrowedMainButton = 200;  // ... is narrowed to this

// Room below the last entry of a drop-down, side or pop-up bar.
inline constexpr qreal kSubBarBottom = 2.5;
}  // namespace MenuMetrics
