// The game rules on the game state: the deal, the player's turn and pacing, the opponent's
// memory and move.
#pragma once

#include <cstdint>

#include "game/game_host.h"
#include "game/game_state.h"
#include "services/clock.h"
#include "services/random_source.h"
#include "services/timer.h"

namespace game {

inline constexpr int kPauseMs = 1000;
inline constexpr int kSlowPauseMs = 2500;
inline constexpr int kComputerPauseMs = 1000;
inline constexpr int kShowAllMs = 5000;

// The window derives from this class, so the state's fields and the pause timer Timer1 are the
// window's own.
class MemoryGame : public GameState {
public:
    MemoryGame(GameHost& host, services::Clock& clock, services::RandomSource& random);
    virtual ~MemoryGame() = default;
    MemoryGame(const MemoryGame&) = delete;
    MemoryGame& operator=(const MemoryGame&) = delete;

    // Clears the game and deals a new board of levelsize; draws nothing.
    void createlevel();
    // Notes the card in cell (x, y) in the opponent's memory.
    void merke(std::int32_t x, std::int32_t y);
    // The computer's move; returns with nextmakecompi cleared.
    void computerzug();

    // The player turns the card in cell (x, y), if it is a face-down card.
    void turnCard(std::int32_t x, std::int32_t y);
    // The tick of the pause timer: the board is drawn, then the computer moves if it is due.
    void Timer1Timer();
    // "Alles aufdecken": every face for a while, then every back.
    void showAllFaces();

    // The one-shot pause after an attempt; made enabled with 1000 ms, as every timer is.
    services::Timer Timer1;

private:
    struct Cell {
        std::int32_t x;
        std::int32_t y;
    };
    Cell randomFaceDownCard();
    // The second card of the player's attempt, in cell (x, y): a pair or a miss.
    void completeAttempt(std::int32_t x, std::int32_t y);
    void clearFaceUpFlags();
    void endGameIfDone();
    // In debug and test builds: throws when a rule between events is broken. Only the
    // outermost move checks: a move may run another inside it (the pause timer's tick while
    // the result box is open), in the middle of its own changes.
    void checkRules() const;

    // Counts the moves in progress while one is alive.
    class MoveInProgress {
    public:
        explicit MoveInProgress(MemoryGame& game) : game_(game) { ++game_.movesInProgress_; }
        ~MoveInProgress() { --game_.movesInProgress_; }
        MoveInProgress(const MoveInProgress&) = delete;
        MoveInProgress& operator=(const MoveInProgress&) = delete;

    private:
        MemoryGame& game_;
    };
    int movesInProgress_ = 0;

    GameHost& host_;
    services::Clock& clock_;
    services::RandomSource& random_;
};

}  // namespace game
