// A game host in virtual time that logs every repaint (with what it shows) and every pause, so
// that a test of the pacing reads like a table of what the player sees.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "game/game_host.h"
#include "game/memory_game.h"

namespace testsupport {

class RecordingHost : public game::GameHost {
public:
    // The game whose board the repaints describe.
    game::MemoryGame* game = nullptr;

    std::vector<std::string> log;
    std::int64_t now = 0;
    bool timerRunning = false;
    std::int64_t timerDue = 0;
    bool opponent = true;
    bool slow = false;
    std::vector<game::GameResult> results;

    // Draws handed out in order; once used up, a seeded generator takes over.
    std::deque<std::int32_t> script;
    std::mt19937 fallback{12345};
    std::int64_t draws = 0;

    void repaintNow() override;
    void hold(int ms) override;
    void restartPauseTimer(int ms) override;
    void stopPauseTimer() override;
    bool opponentOn() const override { return opponent; }
    bool slowTurnBack() const override { return slow; }
    std::int32_t random(std::int32_t n) override;
    void gameOver(const game::GameResult& result) override;

    // Lets time pass; the pause timer ticks into the game when it falls due.
    void advance(std::int64_t ms);
    // The log since the last call.
    std::vector<std::string> take();

    // "up 0,0 1,0 | cards 62 | 1:0": face-up cards ("all" when every card of a larger board
    // is up), cards on the board, the two counts.
    std::string describe() const;
};

// Lays out a board of size s whose pairs sit in vertical neighbours: pair p fills cells
// (x, 2k) and (x, 2k + 1); every other field is as after a deal.
void arrangeColumnPairs(game::MemoryGame& game, std::int32_t size);

// Checks the rules that hold between any two events; returns a description of the first
// broken one, or an empty string.
std::string brokenInvariant(const game::MemoryGame& game, bool atRest);

}  // namespace testsupport
