// A game host in virtual time that logs every repaint (with what it shows) and every pause, so
// that a test of the pacing reads like a table of what the player sees.
#include "support/recording_host.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace testsupport {

void RecordingHost::repaintNow() {
    log.push_back("paint " + describe());
}

void RecordingHost::hold(int ms) {
    now += ms;
    log.push_back("hold " + std::to_string(ms));
}

void RecordingHost::restartPauseTimer(int ms) {
    timerRunning = true;
    timerDue = now + ms;
    log.push_back("pause " + std::to_string(ms));
}

void RecordingHost::stopPauseTimer() {
    timerRunning = false;
}

std::int32_t RecordingHost::random(std::int32_t n) {
    if (++draws > 1'000'000) {
        throw std::runtime_error("endless draw loop");
    }
    if (!script.empty()) {
        const std::int32_t value = script.front();
        script.pop_front();
        if (value < 0 || value >= n) {
            throw std::runtime_error("scripted draw out of range");
        }
        return value;
    }
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(fallback);
}

void RecordingHost::gameOver(const game::GameResult& result) {
    results.push_back(result);
    log.push_back("game over " + std::to_string(result.playerPairs) + ":" +
                  std::to_string(result.computerPairs) + " in " +
                  std::to_string(result.playerAttempts));
}

void RecordingHost::advance(std::int64_t ms) {
    const std::int64_t target = now + ms;
    // A tick that fell due during a hold comes right after it.
    while (timerRunning && timerDue <= std::max(target, now)) {
        now = std::max(now, timerDue);
        log.push_back("tick");
        game->pauseEnded();
    }
    now = std::max(now, target);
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
            if (game->level[x][y] != 0) {
                ++cards;
                if (game->aufdeck[x][y] != 0) {
                    ++faceUp;
                    up << ' ' << x << ',' << y;
                }
            }
        }
    }
    std::ostringstream out;
    out << "up" << (cards > 2 && faceUp == cards ? std::string(" all") : up.str()) << " | cards "
        << cards << " | " << game->anzaufgedeckt << ':' << game->anzaufgedecktcompi;
    return out.str();
}

void arrangeColumnPairs(game::MemoryGame& game, std::int32_t size) {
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

std::string brokenInvariant(const game::MemoryGame& game, bool atRest) {
    const std::int32_t s = game.levelsize;
    if (s != 4 && s != 6 && s != 8) {
        return "board size " + std::to_string(s);
    }
    std::map<std::int32_t, int> seen;
    for (int x = 0; x < game::kMaxBoard; ++x) {
        for (int y = 0; y < game::kMaxBoard; ++y) {
            const std::int32_t p = game.level[x][y];
            if ((x >= s || y >= s) && (p != 0 || game.aufdeck[x][y] != 0)) {
                return "cell outside the board in use";
            }
            if (p < 0 || p > s * s / 2) {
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
    const auto onBoard = static_cast<std::int32_t>(seen.size());
    if (onBoard + game.anzaufgedeckt + game.anzaufgedecktcompi != s * s / 2) {
        return "counts do not add up";
    }
    if (game.anzaufdeck != 0 && game.anzaufdeck != 1) {
        return "half-made attempt holds " + std::to_string(game.anzaufdeck) + " cards";
    }
    int faceUp = 0;
    for (const auto& column : game.aufdeck) {
        for (std::int32_t flag : column) {
            faceUp += flag != 0;
        }
    }
    const int expectedUp = game.anzaufdeck;
    if (atRest && faceUp != expectedUp) {
        return "face-up flags left: " + std::to_string(faceUp);
    }
    if (game.anzaufdeck == 1 &&
        (game.aufdeck[game.aufdeckoldx][game.aufdeckoldy] == 0 ||
         game.level[game.aufdeckoldx][game.aufdeckoldy] != game.aufdeckold)) {
        return "first card of the attempt is not face up";
    }
    if (game.anzkenne < 1 || game.anzkenne > game::kMemorySize) {
        return "strength out of range";
    }
    for (const game::TKenne& e : game.kene) {
        if (e.bild != 0 && game.level[e.x][e.y] != 0 && game.level[e.x][e.y] != e.bild) {
            return "memory entry names a wrong pair";
        }
    }
    return {};
}

}  // namespace testsupport
