// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that hold between any two events of a game, checked by the game itself.
#include "game/game_rules.h"

#include <map>

namespace game {
namespace {

// Each pair number twice or not at all, nothing outside the square, the counts add up.
std::string brokenBoard(const GameState& state) {
    const std::int32_t s = state.levelsize;
    std::map<std::int32_t, int> seen;
    for (int x = 0; x < kMaxBoard; ++x) {
        for (int y = 0; y < kMaxBoard; ++y) {
            const std::int32_t p = state.level[x][y];
            if ((x >= s || y >= s) && (p != 0 || state.aufdeck[x][y] != 0)) {
                return "cell outside the board in use";
            }
            if (p < 0 || p > pairCount(state)) {
                return "pair number out of range";
            }
            if (p != 0) {
                ++seen[p];
            }
        }
    }
    for (const auto& [p, count] : seen) {
        if (count != 2) {
            return "pair " + std::to_string(p) + " on the board " + std::to_string(count) +
                   " times";
        }
    }
    if (static_cast<std::int32_t>(seen.size()) != pairsLeft(state)) {
        return "counts do not add up";
    }
    return {};
}

// Face-up flags only where the rules allow: between events, the first card of a half-made
// attempt and nothing else.
std::string brokenAttempt(const GameState& state, bool atRest) {
    if (state.anzaufdeck != 0 && state.anzaufdeck != 1) {
        return "half-made attempt holds " + std::to_string(state.anzaufdeck) + " cards";
    }
    int faceUp = 0;
    for (const auto& column : state.aufdeck) {
        for (const std::int32_t flag : column) {
            faceUp += flag != 0;
        }
    }
    if (atRest && faceUp != state.anzaufdeck) {
        return "face-up flags left: " + std::to_string(faceUp);
    }
    if (state.anzaufdeck == 1 &&
        (state.aufdeck[state.aufdeckoldx][state.aufdeckoldy] == 0 ||
         state.level[state.aufdeckoldx][state.aufdeckoldy] != state.aufdeckold)) {
        return "first card of the attempt is not face up";
    }
    return {};
}

std::string brokenMemory(const GameState& state) {
    if (state.anzkenne < 1 || state.anzkenne > kMemorySize) {
        return "strength out of range";
    }
    for (const TKenne& e : state.kene) {
        if (e.bild != 0 && state.level[e.x][e.y] != 0 && state.level[e.x][e.y] != e.bild) {
            return "memory entry names a wrong pair";
        }
    }
    return {};
}

// The people at the table: a turn that names one of them (the computer's only within its move)
// and, with several, counts that add up to the sums.
std::string brokenTable(const GameState& state, bool atRest) {
    if (state.people < 1 || state.people > kMaxPeople) {
        return "people at the table: " + std::to_string(state.people);
    }
    const bool computer = state.turn == kComputerTurn && !atRest;
    if (!computer && (state.turn < 0 || state.turn >= state.people)) {
        return "turn of no one at the table: " + std::to_string(state.turn);
    }
    if (state.people == 1) {
        return {};
    }
    std::int32_t pairs = 0;
    std::int32_t attempts = 0;
    for (std::int32_t i = 0; i < state.people; ++i) {
        pairs += personPairs(state, i);
        attempts += personAttempts(state, i);
    }
    if (pairs != state.anzaufgedeckt || attempts != state.anzzuege) {
        return "the people's counts do not add up";
    }
    return {};
}

}  // namespace

std::string brokenRule(const GameState& state, bool atRest) {
    const std::int32_t s = state.levelsize;
    if (s != 4 && s != 6 && s != 8) {
        return "board size " + std::to_string(s);
    }
    for (const std::string& broken : {brokenBoard(state), brokenAttempt(state, atRest),
                                      brokenMemory(state), brokenTable(state, atRest)}) {
        if (!broken.empty()) {
            return broken;
        }
    }
    return {};
}

}  // namespace game
