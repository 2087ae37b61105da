// SPDX-License-Identifier: GPL-3.0-or-later
// Menu items with a check mark as assistive technology sees them: checkable, marked or not.
#pragma once

namespace toolkit {

// From now on every checkable action in a menu is exposed as a menu item that is checkable,
// described as "nicht ausgewählt" while it has no mark, so a screen reader tells an unmarked
// item from a command. Qt 6.4 exposes only the mark itself.
void exposeCheckMenuItems();

}  // namespace toolkit
