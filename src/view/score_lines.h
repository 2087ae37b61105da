// SPDX-License-Identifier: GPL-3.0-or-later
// The score column: a line per player with the pairs taken, the one whose turn it is marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_state.h"

namespace view {

// The people's names in seat order (UTF-8); a missing or empty one is "Spieler <seat>".
using PlayerNames = std::vector<std::string>;

// Person i's name: "Sie" alone at the table, else the name given.
std::string personName(const game::GameState& state, const PlayerNames& names, std::int32_t i);

struct ScoreLine {
    std::string text;
    bool atTurn = false;
};

// One person: the two lines "Aufgedecke Paare Sie:<pairs>" and
// "Aufgedecke Paare Computer:<pairs>", unmarked. Several: "Aufgedecke Paare <name>:<pairs>" per
// person, then the computer's line; the player whose turn the state shows is marked.
std::vector<ScoreLine> scoreLines(const game::GameState& state, const PlayerNames& names);

// With several people every line stands behind a column that holds the turn mark, so the
// column keeps its width whoever's turn it is.
bool marksTurn(const game::GameState& state);
inline constexpr const char* kTurnMark = "\u25B6 ";

}  // namespace view
