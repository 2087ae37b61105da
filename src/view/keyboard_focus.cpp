// SPDX-License-Identifier: GPL-3.0-or-later
// Where the keyboard focus goes on the board: the arrow keys, Home and End over the cards left.
#include "view/keyboard_focus.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace view {

namespace {

bool holdsCard(const game::Board& level, std::int32_t x, std::int32_t y) {
    return level[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] != 0;
}

// Reading order: the first card row by row, or the last one.
std::optional<Cell> cardInReadingOrder(const game::Board& level, std::int32_t n, bool last) {
    std::optional<Cell> found;
    for (std::int32_t y = 0; y < n; ++y) {
        for (std::int32_t x = 0; x < n; ++x) {
            if (holdsCard(level, x, y)) {
                if (!last) {
                    return Cell{x, y};
                }
                found = Cell{x, y};
            }
        }
    }
    return found;
}

}  // namespace

Cell moveFocus(const game::Board& level, std::int32_t n, Cell from, FocusMove move) {
    n = std::clamp(n, 0, game::kMaxBoard);
    if (move == FocusMove::First || move == FocusMove::Last) {
        return cardInReadingOrder(level, n, move == FocusMove::Last).value_or(from);
    }
    const bool horizontal = move == FocusMove::Left || move == FocusMove::Right;
    const int sign = move == FocusMove::Right || move == FocusMove::Down ? 1 : -1;
    // Of the cards that way, the one the fewest rows away, then the fewest columns: a row is
    // walked before the focus leaves it, and Up and Down visit every row holding a card in
    // turn, so every card can be reached.
    std::optional<std::tuple<int, int>> best;
    Cell to = from;
    for (std::int32_t y = 0; y < n; ++y) {
        for (std::int32_t x = 0; x < n; ++x) {
            const int along = sign * (horizontal ? x - from.x : y - from.y);
            if (along <= 0 || !holdsCard(level, x, y)) {
                continue;
            }
            const std::tuple rank{std::abs(y - from.y), std::abs(x - from.x)};
            if (!best || rank < *best) {
                best = rank;
                to = {x, y};
            }
        }
    }
    return to;
}

}  // namespace view
