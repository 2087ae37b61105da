// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the board and the score into the off-screen picture that the window then shows.
#pragma once

#include <QtGlobal>
#include <cstdint>

#include "game/game_state.h"
#include "toolkit/drawing/bitmap.h"
#include "view/board_layout.h"
#include "view/card_pictures.h"
#include "view/score_font.h"
#include "view/score_lines.h"

namespace view {

// The layout of the board on a surface of width x height with the score texts measured in
// `font`. Painting and the mouse press both use it, so a press finds the card drawn under it.
// levelsize beyond the board arrays is capped at their size, a side below 0 taken as 0. Of the
// state it reads only levelsize and what the score lines show (scoreLines with `names`).
BoardLayout computeBoardLayout(std::int32_t width, std::int32_t height,
                               const game::GameState& state, bool fullWindow, const ScoreFont& font,
                               const PlayerNames& names = {});

// Draws the whole board into `frame`, a surface of width x height logical pixels shown at a
// device pixel ratio: the frame is made toDevicePixels(width) x toDevicePixels(height) at that
// ratio (kept as it is when it already is; no pixels when either side is 0). Green surface, a
// white card with black outline for every cell holding a card, its face when face up (any
// non-zero aufdeck) else the back, inset 3 pixels; then the score lines (scoreLines) in white
// in `scoreFont`, with the turn mark when several people play. `layout` is computeBoardLayout's for
// this state on this surface, in logical pixels; each card is its finished copy from `pictures`,
// placed at its corner mapped to device pixels.
void paintBoard(toolkit::TBitmap& frame, std::int32_t width, std::int32_t height, qreal ratio,
                const game::GameState& state, const BoardLayout& layout, CardPictures& pictures,
                const QFont& scoreFont, const PlayerNames& names = {});

}  // namespace view
