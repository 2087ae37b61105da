// SPDX-License-Identifier: GPL-3.0-or-later
// The German words with which a finished game is reported.
#pragma once

#include <QString>

#include "game/beats.h"
#include "view/score_lines.h"

namespace app {

// The caption of the message box that reports a finished game.
QString resultCaption();
// Who won (or that it was a draw, or that a solo game is complete), then the counts; with
// several people, by name, each one's pairs, attempts and time at the table.
QString resultMessage(const game::GameResult& result, const view::PlayerNames& names = {});
// Below the message: the deal's number (to deal it again with DUOMIRA_DEAL) and, for one
// person, the time at the table. Empty for a deal without a number.
QString resultDetails(const game::GameResult& result);

}  // namespace app
