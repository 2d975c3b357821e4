#pragma once
// The language submenu shared by the toolbar's settings pop-up and the main
// menu: one item per menu position 0..2, titled "IDS_LANG_%02d" of the
// position's language id + 1, its position as the item's data, the current
// language checked.

#include <functional>

class QMenu;

// Replaces the items of `menu` by the language items as they are now;
// choosing one calls `chosen` with its menu position.
void pmFillLanguageMenu(QMenu *menu, const std::function<void(int)> &chosen);
