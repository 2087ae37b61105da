// A game host in virtual time that logs every repaint (with what it shows), every hold, pause
// and tick, so that a test of the pacing reads like a table of what the player sees.
#include "support/recording_host.h"

#include <sstream>

namespace testsupport {

RecordingHost::RecordingHost() {
    clock.duringHold = [this](int ms) { log.push_back("hold " + std::to_string(ms)); };
    clock.onArm = [this](int ms) { log.push_back("pause " + std::to_string(ms)); };
}

void RecordingHost::watch(game::MemoryGame& game) {
    game_ = &game;
    log.clear();  // the timer's first start, as the game was made
    game.Timer1.OnTimer = [this, &game] {
        log.push_back("tick");
        game.Timer1Timer();
    };
}

void RecordingHost::repaintNow() {
    log.push_back("paint " + describe());
}

void RecordingHost::gameOver(const game::GameResult& result) {
    results.push_back(result);
    log.push_back("game over " + std::to_string(result.playerPairs) + ":" +
                  std::to_string(result.computerPairs) + " in " +
                  std::to_string(result.playerAttempts));
}

std::vector<std::string> RecordingHost::take() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
}

std::string RecordingHost::describe() const {
    std::ostringstream up;
    int cards = 0;
    int faceUp = 0;
    for (int x = 0; x < game::kMaxBoard; ++x) {
        for (int y = 0; y < game::kMaxBoard; ++y) {
            if (game_->level[x][y] != 0) {
                ++cards;
                if (game_->aufdeck[x][y] != 0) {
                    ++faceUp;
                    up << ' ' << x << ',' << y;
                }
            }
        }
    }
    std::ostringstream out;
    out << "up" << (cards > 2 && faceUp == cards ? std::string(" all") : up.str()) << " | cards "
        << cards << " | " << game_->anzaufgedeckt << ':' << game_->anzaufgedecktcompi;
    return out.str();
}

void arrangeColumnPairs(game::GameState& game, std::int32_t size) {
    game.levelsize = size;
    game.level = game::Board{};
    game.aufdeck = game::Board{};
    game.kene.fill(game::TKenne{});
    game.anzaufdeck = game.anzaufgedeckt = game.anzaufgedecktcompi = game.anzzuege = 0;
    std::int32_t pair = 0;
    for (std::int32_t x = 0; x < size; ++x) {
        for (std::int32_t y = 0; y < size; y += 2) {
            ++pair;
            game.level[x][y] = pair;
            game.level[x][y + 1] = pair;
        }
    }
}

}  // namespace testsupport
