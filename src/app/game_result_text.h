// The German words with which a finished game is reported.
#pragma once

#include <QString>

#include "game/game_host.h"

namespace app {

QString resultTitle(const game::GameResult& result);
QString resultMessage(const game::GameResult& result);

}  // namespace app
