// SPDX-License-Identifier: GPL-3.0-or-later
// Plays what the moves return in time: each state on the screen, its hold, the pause timer and
// the end of a game. The one place that knows about holds; the window's handlers call it with
// the options as they stand at that moment.
#pragma once

#include <cstdint>

#include "game/beats.h"
#include "game/game_host.h"
#include "game/memory_game.h"
#include "services/clock.h"
#include "services/timer.h"

namespace game {

class PacingPlayer {
public:
    // Timer1's OnTimer is the owner's to set: it reads the options and calls Timer1Timer.
    PacingPlayer(MemoryGame& game, GameHost& host, services::Clock& clock);
    PacingPlayer(const PacingPlayer&) = delete;
    PacingPlayer& operator=(const PacingPlayer&) = delete;

    void turnCard(std::int32_t x, std::int32_t y, const Options& options);
    // The pause timer's tick: it stops, then the tick's move is played.
    void Timer1Timer(const Options& options);
    void showAllFaces();

    // The one-shot pause after an attempt; made enabled with 1000 ms, as every timer is.
    services::Timer Timer1;

private:
    void play(const Beats& beats);

    MemoryGame& game_;
    GameHost& host_;
    services::Clock& clock_;
};

}  // namespace game
