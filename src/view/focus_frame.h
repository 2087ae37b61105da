// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus on the board: a frame in the gap around the focused card.
#pragma once

#include <QImage>

#include "view/board_layout.h"

namespace view {

// Draws the frame around the card of `cell` into a finished board picture, in the gap between
// the cards, so the card itself stays exactly as painted. Sizes are in the layout's pixels;
// a picture with a device pixel ratio gets the frame at that ratio.
void paintFocusFrame(QImage& board, const BoardLayout& layout, Cell cell);

}  // namespace view
