// SPDX-License-Identifier: GPL-3.0-or-later
// What the pacing player needs of the window: a state on the screen at once, and the report of
// a finished game.
#pragma once

#include "game/beats.h"
#include "game/game_state.h"

namespace game {

class GameHost {
public:
    virtual ~GameHost() = default;

    // Draws the board in this state; it is on the screen when the call returns.
    virtual void repaintNow(const GameState& state) = 0;
    // The last pair has been taken and the final counts are on the screen.
    virtual void gameOver(const GameResult& result) = 0;
    // A new board has been dealt; it is shown by the next repaint.
    virtual void dealt(const GameState& /*state*/) {}
};

}  // namespace game
