// SPDX-License-Identifier: GPL-3.0-or-later
// Where the keyboard focus goes on the board: the arrow keys, Home and End over the cards left.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "view/board_layout.h"

namespace view {

enum class FocusMove { Left, Right, Up, Down, First, Last };

// The focus starts on the top-left card of every new board.
inline constexpr Cell kFocusStart{0, 0};

// The cell the focus goes to from `from` on a board of n x n cells, where a card lies in every
// cell whose level is non-zero. An arrow goes to the card that way which is the fewest rows
// away, and of those the fewest columns: Left and Right walk the row, skipping empty cells,
// and only leave it for the nearest row when it has no card left that way; Up and Down go to
// the next row that way holding a card, there to the card nearest the column. With no card
// that way the focus stays. First and Last go to the
// first and last card in reading order (row by row), and stay on a board without cards. These
// rules reach every card from every other one.
Cell moveFocus(const game::Board& level, std::int32_t n, Cell from, FocusMove move);

}  // namespace view
