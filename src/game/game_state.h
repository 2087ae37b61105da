// SPDX-License-Identifier: GPL-3.0-or-later
// The game's state: the fields the main window carries, in their declared order, and nothing
// else. The rules (MemoryGame) work on it; the view reads it.
#pragma once

#include <array>
#include <cstdint>

namespace game {

inline constexpr int kMaxBoard = 8;
inline constexpr int kMemorySize = 15;
inline constexpr int kPictureCount = 33;  // the back and 32 faces

// One remembered card; bild 0 marks a cleared entry.
struct TKenne {
    std::int32_t bild = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TKenne&, const TKenne&) = default;
};

using Board = std::array<std::array<std::int32_t, kMaxBoard>, kMaxBoard>;  // [column][row]

struct GameState {
    std::array<TKenne, kMemorySize> kene{};
    Board level{};
    Board aufdeck{};
    std::int32_t anzaufdeck = 0;
    std::int32_t anzaufgedecktcompi = 0;
    std::int32_t aufdeckold = 0;
    std::int32_t aufdeckoldx = 0;
    std::int32_t aufdeckoldy = 0;
    std::int32_t anzaufgedeckt = 0;
    std::int32_t anzzuege = 0;
    bool nextmakecompi = false;
    std::int32_t anzkenne = 0;
    std::int32_t levelsize = 0;
};

// Pairs dealt on a board of the state's size.
inline std::int32_t pairCount(const GameState& state) {
    return state.levelsize * state.levelsize / 2;
}
// Pairs still on the board.
inline std::int32_t pairsLeft(const GameState& state) {
    return pairCount(state) - state.anzaufgedeckt - state.anzaufgedecktcompi;
}

}  // namespace game
