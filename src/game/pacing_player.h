// SPDX-License-Identifier: GPL-3.0-or-later
// Plays what the moves return in time: each state on the screen, its hold, the pause timer and
// the end of a game. The one place that knows about holds; the window's handlers call it with
// the options as they stand at that moment.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "game/beats.h"
#include "game/game_host.h"
#include "game/memory_game.h"
#include "services/clock.h"
#include "services/timer.h"

namespace game {

class PacingPlayer {
public:
    // Timer1 ticks into Timer1Timer with the options `optionsNow` gives at that moment.
    PacingPlayer(MemoryGame& game, GameHost& host, services::Clock& clock);
    PacingPlayer(const PacingPlayer&) = delete;
    PacingPlayer& operator=(const PacingPlayer&) = delete;

    void turnCard(std::int32_t x, std::int32_t y, const Options& options);
    // The pause timer's tick: it stops, then the tick's move is played.
    void Timer1Timer(const Options& options);
    void showAllFaces();
    // A new board of the game's size (shown by the caller); the time at the table starts anew.
    void deal();

    // The one-shot pause after an attempt; made enabled with 1000 ms, as every timer is.
    services::Timer Timer1;
    // The options as they stand, from whoever owns them (the window's check marks); the
    // designed ones until set.
    std::function<Options()> optionsNow = [] { return Options{}; };

private:
    void play(const Beats& beats);
    // Time at the table: the time since the last board shown goes to the player whose turn
    // that board showed.
    void clockTurn(std::int32_t turnNow);
    void restartTableClock();

    MemoryGame& game_;
    GameHost& host_;
    services::Clock& clock_;
    std::array<std::int64_t, kMaxPeople + 1> tableMs_{};  // each person's, then the computer's
    std::int32_t shownTurn_ = 0;
    std::int64_t shownSince_ = 0;
};

}  // namespace game
