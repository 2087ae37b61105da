// The narrow interface through which the game rules reach the window, the clock and chance.
#pragma once

#include <cstdint>

namespace game {

// What is left when the last pair of a game has been taken.
struct GameResult {
    std::int32_t playerPairs = 0;
    std::int32_t computerPairs = 0;
    std::int32_t playerAttempts = 0;
    bool opponentOn = true;
};

class GameHost {
public:
    virtual ~GameHost() = default;

    // Draws the board as it is now; it is on the screen when the call returns.
    virtual void repaintNow() = 0;
    // Holds the user interface for ms milliseconds: no input is handled meanwhile.
    virtual void hold(int ms) = 0;
    // Restarts the one-shot pause timer with a full interval of ms milliseconds.
    virtual void restartPauseTimer(int ms) = 0;
    // Switches the pause timer off.
    virtual void stopPauseTimer() = 0;

    virtual bool opponentOn() const = 0;    // "Computergegner aktivieren"
    virtual bool slowTurnBack() const = 0;  // "Karten langsam wieder umdrehen"

    // A uniform draw from 0 to n - 1.
    virtual std::int32_t random(std::int32_t n) = 0;

    // The last pair has been taken and the final counts are on the board.
    virtual void gameOver(const GameResult& result) = 0;
};

}  // namespace game
