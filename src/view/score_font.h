// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the score lines, and the measuring in it that the board's layout uses.
#pragma once

#include <QFont>
#include <QString>

namespace view {

// The system's general UI family, regular, 8 points at the screen's resolution (11 pixels at
// 96 dpi). Measuring and drawing both use it. Made once, and again only when the screen's
// logical resolution changes.
const QFont& scoreFont();

// Width and height of text in the score font, in logical pixels; they need no canvas, so a
// press can lay out the board exactly as the last paint did.
int scoreTextWidth(const QString& text);
int scoreTextHeight(const QString& text);

}  // namespace view
