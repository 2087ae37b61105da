// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says when the board on the screen changes: the change itself, in plain
// German, worked out from the board shown before and the board shown now.
#pragma once

#include <QStringList>

#include "game/game_state.h"
#include "view/picture_names.h"
#include "view/score_lines.h"

namespace view {

// A board as it was put on the screen.
struct ShownBoard {
    game::GameState state;
    bool opponentOn = false;  // the computer plays its move after the last person's miss
};

// The sentences that tell what changed from `before` to `now`, in the order they happened: a
// new deal and its size, cards turned and by whom, a pair taken and by whom, a miss and the
// cards turning back, the score, whose turn it is when that changes (each person by name when
// several play), all faces shown and
// hidden again, the end of the game. Empty when nothing a player hears has changed (a
// repaint of the same board).
// `players`: the people's names when several play.
QStringList announceChange(const ShownBoard& before, const ShownBoard& now,
                           const PictureNames& names, const PlayerNames& players = {});

}  // namespace view
