// SPDX-License-Identifier: GPL-3.0-or-later
// The game rules on the game state: the deal, the player's turn, the opponent's memory and move.
// A move changes the state and returns what is to be shown and for how long; it never draws,
// waits or starts a timer itself.
#pragma once

#include <cstdint>
#include <memory>

#include "game/beats.h"
#include "game/game_state.h"
#include "services/game_chance.h"
#include "services/random_source.h"

namespace game {

inline constexpr int kPauseMs = 1000;
inline constexpr int kSlowPauseMs = 2500;
inline constexpr int kComputerPauseMs = 1000;
inline constexpr int kShowAllMs = 5000;

// The options as their check marks stand when a move is made.
struct Options {
    bool opponentOn = true;     // "Computergegner aktivieren"
    bool slowTurnBack = false;  // "Karten langsam wieder umdrehen"
};

// The state's fields are written only here; the window and the view read them through state().
class MemoryGame : private GameState {
public:
    // Deals and the computer's choices from one stream, in the order drawn.
    explicit MemoryGame(services::RandomSource& random)
        : single_(std::make_unique<services::SingleStream>(random)), chance_(*single_) {}
    // Each deal from its own number, the computer's choices from their own stream.
    explicit MemoryGame(services::GameChance& chance) : chance_(chance) {}
    MemoryGame(const MemoryGame&) = delete;
    MemoryGame& operator=(const MemoryGame&) = delete;

    const GameState& state() const { return *this; }
    // Goes on from the given state, as a test arranges it.
    void resume(const GameState& state);

    // The board size of the next deal, and the opponent's strength.
    void setLevelsize(std::int32_t size) { levelsize = size; }
    void setStrength(std::int32_t strength) { anzkenne = strength; }
    // The people at the table, 1 to kMaxPeople: the first one's turn, and a pass of the turn
    // that was due is dropped. The counts start with the next deal.
    void setPeople(std::int32_t count);

    // Whether a person may turn a card now: not in the pause after a miss, which ends with the
    // turn passing on (to the computer when it follows).
    bool acceptsTurns() const { return !nextmakecompi; }

    // Clears the game and deals a new board of levelsize from the next deal number; shows
    // nothing. The turn and a pending pass of it stay, as nextmakecompi does.
    void createlevel();
    // Notes the card in cell (x, y) in the opponent's memory.
    void merke(std::int32_t x, std::int32_t y);

    // The person at turn turns the card in cell (x, y), if it is a face-down card and turns are
    // accepted.
    Beats turnCard(std::int32_t x, std::int32_t y, const Options& options);
    // The pause has ended: after a miss the turn passes to the next person, or after the last
    // one to the computer when it is on; the board is shown, then the computer's move.
    Beats Timer1Timer(const Options& options);
    // The computer's move (when it is on); leaves nextmakecompi cleared and the first person's
    // turn.
    Beats computerzug(const Options& options);
    // "Alles aufdecken": every face for a while, then every back.
    Beats showAllFaces();
    // After a finished game has been reported: a new board of the same size, the first
    // person's turn.
    Beats nextGame();

private:
    struct Cell {
        std::int32_t x;
        std::int32_t y;
    };
    Cell randomFaceDownCard(services::RandomSource& random);
    // Who plays after the miss of the person at turn.
    std::int32_t nextTurn(const Options& options) const;
    // The computer's attempts, again after each pair while pairs are left.
    void computerAttempts(Beats& out, const Options& options);
    // The second card of the player's attempt, in cell (x, y): a pair or a miss.
    void completeAttempt(Beats& out, std::int32_t x, std::int32_t y, const Options& options);
    void clearFaceUpFlags();
    // The state as it is now goes on the screen, then stays holdMs.
    void show(Beats& out, int holdMs = 0) const;
    // The final counts and the result, once the last pair is gone.
    void endGameIfDone(Beats& out, const Options& options) const;
    // In debug and test builds: throws when a rule between events is broken.
    void checkRules() const;

    std::unique_ptr<services::SingleStream> single_;  // when made from one stream
    services::GameChance& chance_;
};

}  // namespace game
