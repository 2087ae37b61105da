// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that hold between any two events of a game, checked by the game itself.
#pragma once

#include <string>

#include "game/game_state.h"

namespace game {

// Describes the first broken rule, or returns an empty string. atRest: no move or hold is in
// progress, so only the first card of a half-made attempt may be face up.
std::string brokenRule(const GameState& state, bool atRest);

}  // namespace game
