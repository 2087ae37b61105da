// A game host in virtual time that logs every repaint (with what it shows), every hold, pause
// and tick, so that a test of the pacing reads like a table of what the player sees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_host.h"
#include "game/memory_game.h"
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

    // From now on the repaints describe this game's board and its timer's ticks are logged.
    void watch(game::MemoryGame& game);

    void repaintNow() override;
    bool opponentOn() const override { return opponent; }
    bool slowTurnBack() const override { return slow; }
    void gameOver(const game::GameResult& result) override;

    // Lets time pass; the pause timer ticks into the game when it falls due.
    void advance(std::int64_t ms) { clock.advance(ms); }
    // The log since the last call.
    std::vector<std::string> take();

    // "up 0,0 1,0 | cards 62 | 1:0": face-up cards ("all" when every card of a larger board
    // is up), cards on the board, the two counts.
    std::string describe() const;

private:
    const game::GameState* game_ = nullptr;
};

// A game with its recording host, as the game tests make it.
struct RecordedGame {
    RecordingHost host;
    game::MemoryGame game{host, host.clock, host.random};
    RecordedGame() { host.watch(game); }
};

// Lays out a board of size s whose pairs sit in vertical neighbours: pair p fills cells
// (x, 2k) and (x, 2k + 1); every other field is as after a deal.
void arrangeColumnPairs(game::GameState& game, std::int32_t size);

}  // namespace testsupport
