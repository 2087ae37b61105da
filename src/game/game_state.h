// SPDX-License-Identifier: GPL-3.0-or-later
// The game's state: the fields the main window carries, in their declared order, and nothing
// else. The rules (MemoryGame) work on it; the view reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

inline constexpr int kMaxBoard = 8;
inline constexpr int kMemorySize = 15;
inline constexpr int kPictureCount = 33;  // the back and 32 faces
inline constexpr int kMaxPeople = 4;
// `turn` while the computer plays its move.
inline constexpr std::int32_t kComputerTurn = -1;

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

    // Several people at one table. anzaufgedeckt and anzzuege stay the sums over the people;
    // with one person they are that person's own and the two arrays are not read.
    std::int32_t people = 1;
    // The person whose turn it is, from 0, or kComputerTurn. After a miss it stays with the
    // person who missed until the pause ends (nextmakecompi), then it passes on.
    std::int32_t turn = 0;
    std::array<std::int32_t, kMaxPeople> pairsOf{};
    std::array<std::int32_t, kMaxPeople> attemptsOf{};
    // The number this board was dealt from; 0 for a deal from a single scripted stream.
    std::uint64_t dealNumber = 0;
};

// Pairs dealt on a board of the state's size.
inline std::int32_t pairCount(const GameState& state) {
    return state.levelsize * state.levelsize / 2;
}
// Pairs and attempts of person i (from 0).
inline std::int32_t personPairs(const GameState& state, std::int32_t i) {
    return state.people == 1 ? state.anzaufgedeckt : state.pairsOf[static_cast<std::size_t>(i)];
}
inline std::int32_t personAttempts(const GameState& state, std::int32_t i) {
    return state.people == 1 ? state.anzzuege : state.attemptsOf[static_cast<std::size_t>(i)];
}
// The computer plays the cards now shown: during its move, and while the pause after the last
// person's miss runs with the computer switched on.
inline bool computerAtTurn(const GameState& state, bool opponentOn) {
    return state.turn == kComputerTurn ||
           (opponentOn && state.nextmakecompi && state.turn == state.people - 1);
}
// Pairs still on the board.
inline std::int32_t pairsLeft(const GameState& state) {
    return pairCount(state) - state.anzaufgedeckt - state.anzaufgedecktcompi;
}

}  // namespace game
