// SPDX-License-Identifier: GPL-3.0-or-later
// Forms as assistive technology sees them: a frame, or a dialog when the form is one.
#pragma once

namespace toolkit {

// From now on every form is exposed as a window (a frame) or, with a dialog's flags, as a
// dialog, so a screen reader reads a dialog's texts when it opens. Qt exposes a plain
// top-level widget as a filler.
void exposeFormRoles();

}  // namespace toolkit
