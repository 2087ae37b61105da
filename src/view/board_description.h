// SPDX-License-Identifier: GPL-3.0-or-later
// The board as assistive technology reads it: each card's name and state, and the score lines.
#pragma once

#include <QString>

#include "game/game_state.h"
#include "toolkit/forms/accessible_grid.h"
#include "view/board_layout.h"
#include "view/picture_names.h"
#include "view/score_font.h"
#include "view/score_lines.h"

namespace view {

// "Karte 3, 2: verdeckt" for the card in column 3, row 2 (counted from 1) showing its back,
// "Karte 3, 2: <picture name>" showing its face, "Karte 3, 2: leer" where no card lies.
QString cardName(const game::GameState& state, const PictureNames& names, Cell cell);

// The board as `layout` places it: the cards row by row and the score lines as drawn in
// `font`, the line of the player at turn with ", am Zug" after it when several people play.
toolkit::GridDescription describeBoard(const game::GameState& state, const BoardLayout& layout,
                                       const PictureNames& names, const ScoreFont& font,
                                       const PlayerNames& players = {});

}  // namespace view
