// SPDX-License-Identifier: GPL-3.0-or-later
// The game rules on the game state: the deal, the player's turn, the opponent's memory and move.
#include "game/memory_game.h"

#include <cassert>
#include <stdexcept>

#include "game/game_rules.h"

namespace game {

void MemoryGame::resume(const GameState& state) {
    // The cast picks out the base part, so only the game's fields are replaced; the source of
    // chance stays where its streams stand.
    static_cast<GameState&>(*this) = state;
}

void MemoryGame::setPeople(std::int32_t count) {
    assert(count >= 1 && count <= kMaxPeople);
    people = count;
    // A new table starts with its first person, also when a miss was about to pass the turn.
    turn = 0;
    // Left set, this would keep acceptsTurns false and let the next timer tick move the turn past
    // the first person.
    nextmakecompi = false;
}

// Deals by rejection: each pair number goes into two random empty cells. The size must be set
// beforehand. An odd size leaves one cell empty, as size 3 gives 9 / 2 = 4 pairs on 8 of 9 cells.
void MemoryGame::createlevel() {
    kene.fill(TKenne{});
    anzaufdeck = 0;
    anzaufgedeckt = 0;
    anzaufgedecktcompi = 0;
    anzzuege = 0;
    pairsOf.fill(0);
    attemptsOf.fill(0);
    level = Board{};
    aufdeck = Board{};

    // This comes before any draw, because a numbered source seeds both the board's stream and the
    // computer's choices here.
    dealNumber = chance_.nextDeal();
    services::RandomSource& random = chance_.deal();
    const std::int32_t n = pairCount(*this);
    for (std::int32_t p = 1; p <= n; ++p) {
        for (int card = 0; card < 2; ++card) {
            // Column first, then row; an occupied cell costs both draws again.
            std::int32_t x = 0;
            std::int32_t y = 0;
            do {
                x = random.Random(levelsize);
                y = random.Random(levelsize);
            } while (level[x][y] != 0);
            level[x][y] = p;
        }
    }
    checkRules();
}

void MemoryGame::merke(std::int32_t x, std::int32_t y) {
    assert(level[x][y] != 0);
    // A cell already remembered keeps its one entry, so seeing a card again pushes nothing else
    // out.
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
    // With every entry still in play, the one at index 0 is dropped and the rest move down: at
    // strength 3, A B C becomes B C D.
    for (std::int32_t k = 0; k + 1 < anzkenne; ++k) {
        kene[k] = kene[k + 1];
    }
    kene[anzkenne - 1] = card;
}

// Draws cells until one holds a face-down card. It would loop forever without such a card, hence
// the assertion; a first card already flagged face up cannot be drawn as its own partner.
MemoryGame::Cell MemoryGame::randomFaceDownCard(services::RandomSource& random) {
    assert(pairsLeft(*this) > 0);
    for (;;) {
        const std::int32_t x = random.Random(levelsize);
        const std::int32_t y = random.Random(levelsize);
        if (aufdeck[x][y] == 0 && level[x][y] != 0) {
            return {x, y};
        }
    }
}

Beats MemoryGame::computerzug(const Options& options) {
    Beats out;
    computerAttempts(out, options);
    // Cleared even when the opponent is off, so that people can turn cards again.
    nextmakecompi = false;
    turn = 0;
    checkRules();
    return out;
}

void MemoryGame::computerAttempts(Beats& out, const Options& options) {
    if (!options.opponentOn) {
        return;
    }
    turn = kComputerTurn;
    services::RandomSource& random = chance_.choices();
    for (;;) {
        const Cell first = randomFaceDownCard(random);
        aufdeck[first.x][first.y] = 1;
        aufdeckold = level[first.x][first.y];
        aufdeckoldx = first.x;
        aufdeckoldy = first.y;
        show(out, kComputerPauseMs);

        Cell second{-1, -1};
        // The first card is pure chance; memory serves only to find its partner. Entries of
        // removed pairs may linger here but cannot match, since a pair number leaves the board
        // with both its cards.
        for (std::int32_t k = 0; k < anzkenne; ++k) {
            const TKenne& entry = kene[k];
            if (entry.bild == level[first.x][first.y] &&
                (entry.x != first.x || entry.y != first.y)) {
                second = {entry.x, entry.y};
                break;
            }
        }
        if (second.x < 0) {
            second = randomFaceDownCard(random);
        }
        aufdeck[second.x][second.y] = 1;
        show(out, kComputerPauseMs);
        // Cleared before the comparison, so the next board shown has either two cards turned back
        // or two cells emptied.
        clearFaceUpFlags();

        if (level[second.x][second.y] != aufdeckold) {
            // Both cards are still on the board here, as merke requires a card in the cell it
            // notes.
            merke(second.x, second.y);
            merke(aufdeckoldx, aufdeckoldy);
            turn = 0;  // the board that turns the cards back shows the first person's turn
            show(out);
            return;
        }
        level[second.x][second.y] = 0;
        level[aufdeckoldx][aufdeckoldy] = 0;
        show(out);  // the count follows with the next drawing
        ++anzaufgedecktcompi;
        if (pairsLeft(*this) == 0) {
            endGameIfDone(out, options);
            return;
        }
        // A pair: the computer plays again.
    }
}

Beats MemoryGame::turnCard(std::int32_t x, std::int32_t y, const Options& options) {
    Beats out;
    // A refused press returns no beats and no pause, so a running pause timer is left alone. The
    // face-up test also keeps the first card from being paired with itself.
    if (!acceptsTurns() || aufdeck[x][y] != 0 || level[x][y] == 0) {
        return out;
    }
    aufdeck[x][y] = 1;
    ++anzaufdeck;
    show(out);
    if (anzaufdeck == 1) {
        aufdeckold = level[x][y];
        aufdeckoldx = x;
        aufdeckoldy = y;
    } else {
        completeAttempt(out, x, y, options);
    }
    checkRules();
    return out;
}

void MemoryGame::completeAttempt(Beats& out, std::int32_t x, std::int32_t y,
                                 const Options& options) {
    const auto person = static_cast<std::size_t>(turn);
    ++anzzuege;
    ++attemptsOf[person];
    if (level[x][y] == aufdeckold) {
        level[x][y] = 0;
        level[aufdeckoldx][aufdeckoldy] = 0;
        show(out);  // both cards gone; the count follows with the next drawing
        ++anzaufgedeckt;
        ++pairsOf[person];
        endGameIfDone(out, options);
    } else {
        // This closes acceptsTurns until the pause ends. The turn itself stays put, because
        // nextTurn works from the person who missed.
        nextmakecompi = true;
        // The opponent learns from people's misses too, whether or not it is switched on at the
        // moment.
        merke(x, y);
        merke(aufdeckoldx, aufdeckoldy);
    }
    anzaufdeck = 0;
    // No board is shown after this on a miss, so both faces stay on the screen until the timer
    // tick shows the state again.
    clearFaceUpFlags();
    out.pauseMs = options.slowTurnBack ? kSlowPauseMs : kPauseMs;
}

std::int32_t MemoryGame::nextTurn(const Options& options) const {
    // With two people the turn goes 0, 1, then to the computer, or back to 0 when it is off.
    if (turn + 1 < people) {
        return turn + 1;
    }
    return options.opponentOn ? kComputerTurn : 0;
}

Beats MemoryGame::Timer1Timer(const Options& options) {
    Beats out;
    if (nextmakecompi && nextTurn(options) != kComputerTurn) {
        // A person follows: the board shows the pass, and turns are accepted again.
        turn = nextTurn(options);
        nextmakecompi = false;
    }
    show(out);
    // Still set only when the computer follows; after a pair the tick merely redraws the board
    // with the new count.
    if (nextmakecompi) {
        Beats move = computerzug(options);
        out.beats.insert(out.beats.end(), move.beats.begin(), move.beats.end());
        out.result = move.result;
    }
    checkRules();
    return out;
}

Beats MemoryGame::showAllFaces() {
    Beats out;
    for (auto& column : aufdeck) {
        column.fill(1);
    }
    show(out, kShowAllMs);
    clearFaceUpFlags();
    // A half-made attempt goes on as the player left it: its first card stays face up.
    if (anzaufdeck == 1) {
        aufdeck[aufdeckoldx][aufdeckoldy] = 1;
    }
    show(out);
    checkRules();
    return out;
}

Beats MemoryGame::nextGame() {
    // Set here because createlevel leaves the turn as it is.
    turn = 0;
    createlevel();
    Beats out;
    show(out);
    return out;
}

void MemoryGame::clearFaceUpFlags() {
    aufdeck = Board{};
}

void MemoryGame::show(Beats& out, int holdMs) const {
    out.beats.push_back(Beat{*this, holdMs});
}

// Callers raise the pair count first, since the end is read from the counts: on a 4 by 4 board, 8
// - 5 - 3 = 0 pairs left.
void MemoryGame::endGameIfDone(Beats& out, const Options& options) const {
    if (pairsLeft(*this) > 0) {
        return;
    }
    show(out);  // the final counts
    GameResult result{anzaufgedeckt, anzaufgedecktcompi, anzzuege, options.opponentOn};
    result.people = people;
    for (std::int32_t i = 0; i < people; ++i) {
        result.pairsOf[static_cast<std::size_t>(i)] = personPairs(*this, i);
        result.attemptsOf[static_cast<std::size_t>(i)] = personAttempts(*this, i);
    }
    result.dealNumber = dealNumber;
    out.result = result;
}

// Checks against the at-rest rules, so calls belong at the end of a move, after the face-up flags
// are cleared, and not between its beats.
void MemoryGame::checkRules() const {
#ifdef DUOMIRA_CHECK_RULES
    if (const std::string broken = brokenRule(*this, true); !broken.empty()) {
        throw std::logic_error("game rule broken: " + broken);
    }
#endif
}

}  // namespace game
