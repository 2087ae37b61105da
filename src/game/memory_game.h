// The game state and its rules: the deal, the player's turn, the opponent's memory and move.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_host.h"

namespace game {

inline constexpr int kMaxBoard = 8;
inline constexpr int kMemorySize = 15;
inline constexpr int kPictureCount = 33;  // the back and 32 faces

inline constexpr int kPauseMs = 1000;
inline constexpr int kSlowPauseMs = 2500;
inline constexpr int kComputerPauseMs = 1000;
inline constexpr int kShowAllMs = 5000;

// One remembered card; bild 0 marks a cleared entry.
struct TKenne {
    std::int32_t bild = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TKenne&, const TKenne&) = default;
};

using Board = std::array<std::array<std::int32_t, kMaxBoard>, kMaxBoard>;  // [column][row]

// The window derives from this class, so these fields are the window's own.
class MemoryGame {
public:
    explicit MemoryGame(GameHost& host) : host_(host) {}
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
    // The tick of the pause timer.
    void pauseEnded();
    // "Alles aufdecken": every face for a while, then every back.
    void showAllFaces();

    // Pairs still on the board.
    std::int32_t pairsLeft() const;

    // Fields of the main window, in their declared order.
    std::array<TKenne, kMemorySize> kene{};
    Board level{};
    Board aufdeck{};
    std::int32_t anzaufdeck = 0;
    std::int32_t anzaufgedecktcompi = 0;
    std::int32_t aufdeckold = 0;
    std::int32_t aufdeckoldx = 0;
    std::int32_t aufdeckoldy = 0;
    std::int32_t anzaufgedeckt = 0;
    std::int32_t anzzuege = 0;
    bool nextmakecompi = false;
    std::int32_t anzkenne = 0;
    std::int32_t levelsize = 0;

private:
    struct Cell {
        std::int32_t x;
        std::int32_t y;
    };
    Cell randomFaceDownCard();
    std::int32_t pairCount() const { return levelsize * levelsize / 2; }
    void clearFaceUpFlags();
    void endGameIfDone();

    GameHost& host_;
};

}  // namespace game
