// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar from the keyboard, as on other desktops: F10 opens the first menu and Alt on
// its own highlights the bar, whatever the style does by default. No caption changes.
#pragma once

class QMenuBar;

namespace toolkit {

// From then on, in the bar's window: Alt pressed and released alone highlights the bar, where
// the arrow keys, Return and Escape work as usual; F10 does the same and opens the first menu.
// A key that reaches one of the bar's menus once it has closed goes where keys go now. Call it
// once the bar has its menus.
void enableMenuKeyboard(QMenuBar& bar);

}  // namespace toolkit
