// SPDX-License-Identifier: GPL-3.0-or-later
// What a move leaves to be shown: each state the player sees and how long it stays, then the
// pause to start and the result when the game has ended.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/game_state.h"

namespace game {

// What is left when the last pair of a game has been taken.
struct GameResult {
    std::int32_t playerPairs = 0;
    std::int32_t computerPairs = 0;
    std::int32_t playerAttempts = 0;
    bool opponentOn = true;
    // Several people: how many, and each one's pairs and attempts (with one person, the two
    // counts above again).
    std::int32_t people = 1;
    std::array<std::int32_t, kMaxPeople> pairsOf{};
    std::array<std::int32_t, kMaxPeople> attemptsOf{};
    // Time at the table in ms, each person's and then the computer's: the time the board
    // showed their turn (the pacing player measures it).
    std::array<std::int64_t, kMaxPeople + 1> tableMs{};
    std::uint64_t dealNumber = 0;
    friend bool operator==(const GameResult&, const GameResult&) = default;
};

// A state to put on the screen at once; holdMs > 0 holds the user interface that long after.
struct Beat {
    GameState shown;
    int holdMs = 0;
};

struct Beats {
    std::vector<Beat> beats;
    // The last pair was taken: the game is reported after the beats, then dealt anew.
    std::optional<GameResult> result;
    // The one-shot pause (Timer1) to start at the end, with this interval.
    std::optional<int> pauseMs;
};

}  // namespace game
