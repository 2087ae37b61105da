// SPDX-License-Identifier: GPL-3.0-or-later
// A game with its pacing player in virtual time, logging every repaint (with what it shows),
// every hold, pause and tick, so that a test of the pacing reads like a table of what the player
// sees.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/beats.h"
#include "game/game_host.h"
#include "game/memory_game.h"
#include "game/pacing_player.h"
#include "services/virtual_clock.h"
#include "support/scripted_random.h"

namespace testsupport {

class RecordingHost : public game::GameHost {
public:
    RecordingHost();

    services::VirtualClock clock;
    ScriptedRandom random{12345};

    std::vector<std::string> log;
    bool opponent = true;
    bool slow = false;
    std::vector<game::GameResult> results;

    game::Options options() const { return {.opponentOn = opponent, .slowTurnBack = slow}; }

    void repaintNow(const game::GameState& state) override;
    void gameOver(const game::GameResult& result) override;

    // Lets time pass; the pause timer ticks into the game when it falls due.
    void advance(std::int64_t ms) { clock.advance(ms); }
    // The log since the last call.
    std::vector<std::string> take();
};

// A game, its player and the recording host, as the pacing tests make them; presses and ticks
// carry the host's options.
struct RecordedGame {
    RecordingHost host;
    game::MemoryGame game{host.random};
    game::PacingPlayer player{game, host, host.clock};
    RecordedGame();
    RecordedGame(const RecordedGame&) = delete;
    RecordedGame& operator=(const RecordedGame&) = delete;

    const game::GameState& state() const { return game.state(); }
    // Changes the state as a test arranges it.
    void arrange(const std::function<void(game::GameState&)>& change);
    void turnCard(std::int32_t x, std::int32_t y) { player.turnCard(x, y, host.options()); }
    void showAllFaces() { player.showAllFaces(); }
};

// "up 0,0 1,0 | cards 62 | 1:0": face-up cards ("all" when every card of a larger board is up),
// cards on the board, the two counts.
std::string describe(const game::GameState& state);
// A move's beats as lines: "up 0,0 | cards 64 | 0:0" with " for 1000" when it is held, then
// "game over 1:0 in 1" and "pause 1000" when they come.
std::vector<std::string> describe(const game::Beats& beats);

// The board of a state row by row, "1 5 ..." with " / " between rows.
std::string boardRows(const game::GameState& state);

// Changes a game's state as a test arranges it.
void arrange(game::MemoryGame& game, const std::function<void(game::GameState&)>& change);

// Lays out a board of size s whose pairs sit in vertical neighbours: pair p fills cells
// (x, 2k) and (x, 2k + 1); every other field is as after a deal.
void arrangeColumnPairs(game::GameState& game, std::int32_t size);
// A 4 x 4 board on which only one pair is left, numbered 1, in cells (x, 0) and (x, 1).
void arrangeLastPair(game::GameState& game, std::int32_t x);
// The same on a game, as a test arranges it.
void arrangeColumnPairs(game::MemoryGame& game, std::int32_t size);

}  // namespace testsupport
