// What the game rules need of the window: drawing, the two option check marks and the report
// of a finished game. Time and chance come as services of their own (src/services).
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

    virtual bool opponentOn() const = 0;    // "Computergegner aktivieren"
    virtual bool slowTurnBack() const = 0;  // "Karten langsam wieder umdrehen"

    // The last pair has been taken and the final counts are on the board.
    virtual void gameOver(const GameResult& result) = 0;
};

}  // namespace game
