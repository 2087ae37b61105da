// The game rules on the game state: the deal, the player's turn and pacing, the opponent's
// memory and move.
#include "game/memory_game.h"

#include <cassert>
#include <stdexcept>

#include "game/game_rules.h"

namespace game {

MemoryGame::MemoryGame(GameHost& host, services::Clock& clock, services::RandomSource& random)
    : Timer1(clock), host_(host), clock_(clock), random_(random) {
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

void MemoryGame::createlevel() {
    const MoveInProgress move(*this);
    kene.fill(TKenne{});
    anzaufdeck = 0;
    anzaufgedeckt = 0;
    anzaufgedecktcompi = 0;
    anzzuege = 0;
    level = Board{};
    aufdeck = Board{};

    const std::int32_t n = pairCount(*this);
    for (std::int32_t p = 1; p <= n; ++p) {
        for (int card = 0; card < 2; ++card) {
            // Column first, then row; an occupied cell costs both draws again.
            std::int32_t x = 0;
            std::int32_t y = 0;
            do {
                x = random_.Random(levelsize);
                y = random_.Random(levelsize);
            } while (level[x][y] != 0);
            level[x][y] = p;
        }
    }
    checkRules();
}

void MemoryGame::merke(std::int32_t x, std::int32_t y) {
    assert(level[x][y] != 0);
    for (std::int32_t k = 0; k < anzkenne; ++k) {
        if (kene[k].bild != 0 && kene[k].x == x && kene[k].y == y) {
            return;
        }
    }
    const TKenne card{level[x][y], x, y};
    for (std::int32_t k = 0; k < anzkenne; ++k) {
        // A cleared entry, or one whose pair has left the board, is free for reuse in place.
        if (kene[k].bild == 0 || level[kene[k].x][kene[k].y] == 0) {
            kene[k] = card;
            return;
        }
    }
    for (std::int32_t k = 0; k + 1 < anzkenne; ++k) {
        kene[k] = kene[k + 1];
    }
    kene[anzkenne - 1] = card;
}

MemoryGame::Cell MemoryGame::randomFaceDownCard() {
    assert(pairsLeft(*this) > 0);
    for (;;) {
        const std::int32_t x = random_.Random(levelsize);
        const std::int32_t y = random_.Random(levelsize);
        if (aufdeck[x][y] == 0 && level[x][y] != 0) {
            return {x, y};
        }
    }
}

void MemoryGame::computerzug() {
    const MoveInProgress move(*this);
    if (host_.opponentOn()) {
        const Cell first = randomFaceDownCard();
        aufdeck[first.x][first.y] = 1;
        aufdeckold = level[first.x][first.y];
        aufdeckoldx = first.x;
        aufdeckoldy = first.y;
        host_.repaintNow();
        clock_.hold(kComputerPauseMs);

        Cell second{-1, -1};
        for (std::int32_t k = 0; k < anzkenne; ++k) {
            const TKenne& entry = kene[k];
            if (entry.bild == level[first.x][first.y] &&
                (entry.x != first.x || entry.y != first.y)) {
                second = {entry.x, entry.y};
                break;
            }
        }
        if (second.x < 0) {
            second = randomFaceDownCard();
        }
        aufdeck[second.x][second.y] = 1;
        host_.repaintNow();
        clock_.hold(kComputerPauseMs);
        clearFaceUpFlags();

        if (level[second.x][second.y] == aufdeckold) {
            level[second.x][second.y] = 0;
            level[aufdeckoldx][aufdeckoldy] = 0;
            host_.repaintNow();
            ++anzaufgedecktcompi;
            if (pairsLeft(*this) > 0) {
                computerzug();
            } else {
                endGameIfDone();
            }
        } else {
            merke(second.x, second.y);
            merke(aufdeckoldx, aufdeckoldy);
            host_.repaintNow();
        }
    }
    nextmakecompi = false;
    checkRules();
}

void MemoryGame::turnCard(std::int32_t x, std::int32_t y) {
    const MoveInProgress move(*this);
    if (aufdeck[x][y] != 0 || level[x][y] == 0) {
        return;
    }
    aufdeck[x][y] = 1;
    ++anzaufdeck;
    host_.repaintNow();
    if (anzaufdeck == 1) {
        aufdeckold = level[x][y];
        aufdeckoldx = x;
        aufdeckoldy = y;
    } else {
        completeAttempt(x, y);
    }
    checkRules();
}

void MemoryGame::completeAttempt(std::int32_t x, std::int32_t y) {
    ++anzzuege;
    if (level[x][y] == aufdeckold) {
        level[x][y] = 0;
        level[aufdeckoldx][aufdeckoldy] = 0;
        host_.repaintNow();
        ++anzaufgedeckt;
        endGameIfDone();
    } else {
        nextmakecompi = true;
        merke(x, y);
        merke(aufdeckoldx, aufdeckoldy);
    }
    anzaufdeck = 0;
    clearFaceUpFlags();
    // A full interval of the new length from now, also when the pause of an earlier attempt
    // is still running (the interval is set while the timer is off, so it starts only once).
    Timer1.SetEnabled(false);
    Timer1.SetInterval(host_.slowTurnBack() ? kSlowPauseMs : kPauseMs);
    Timer1.SetEnabled(true);
}

void MemoryGame::Timer1Timer() {
    const MoveInProgress move(*this);
    Timer1.SetEnabled(false);
    host_.repaintNow();
    if (nextmakecompi) {
        computerzug();
    }
    checkRules();
}

void MemoryGame::showAllFaces() {
    const MoveInProgress move(*this);
    for (auto& column : aufdeck) {
        column.fill(1);
    }
    host_.repaintNow();
    clock_.hold(kShowAllMs);
    clearFaceUpFlags();
    // A half-made attempt goes on as the player left it: its first card stays face up.
    if (anzaufdeck == 1) {
        aufdeck[aufdeckoldx][aufdeckoldy] = 1;
    }
    host_.repaintNow();
    checkRules();
}

void MemoryGame::clearFaceUpFlags() {
    aufdeck = Board{};
}

void MemoryGame::endGameIfDone() {
    if (pairsLeft(*this) > 0) {
        return;
    }
    host_.repaintNow();  // the final counts
    host_.gameOver(GameResult{anzaufgedeckt, anzaufgedecktcompi, anzzuege, host_.opponentOn()});
    createlevel();
    host_.repaintNow();
}

void MemoryGame::checkRules() const {
#ifdef DUOMIRA_CHECK_RULES
    if (movesInProgress_ > 1) {
        return;
    }
    if (const std::string broken = brokenRule(*this, true); !broken.empty()) {
        throw std::logic_error("game rule broken: " + broken);
    }
#endif
}

}  // namespace game
