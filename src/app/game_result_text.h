// SPDX-License-Identifier: GPL-3.0-or-later
// The German words with which a finished game is reported.
#pragma once

#include <QString>

#include "game/beats.h"

namespace app {

// The caption of the message box that reports a finished game.
QString resultCaption();
// Who won (or that it was a draw, or that a solo game is complete), then the counts.
QString resultMessage(const game::GameResult& result);

}  // namespace app
