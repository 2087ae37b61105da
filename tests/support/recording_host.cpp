// SPDX-License-Identifier: GPL-3.0-or-later
// A game with its pacing player in virtual time, logging every repaint (with what it shows),
// every hold, pause and tick, so that a test of the pacing reads like a table of what the player
// sees.
#include "support/recording_host.h"

#include <sstream>

namespace testsupport {

namespace {

// Turns a game's states, results and timings into log lines and lays out boards for tests. The
// clock's callbacks and the host's two overrides append to one log in the order things happen, and
// take() hands that log over and empties it. RecordedGame wires game, player and host together and
// logs a tick before the player acts on it. The arrange functions edit a copy of the state and put
// it back through resume().
std::string resultLine(const game::GameResult& result) {
    return "game over " + std::to_string(result.playerPairs) + ":" +
           std::to_string(result.computerPairs) + " in " + std::to_string(result.playerAttempts);
}

}  // namespace

RecordingHost::RecordingHost() {
    // Both callbacks hold this host's address, so the host has to stay where it was made for as
    // long as its clock is in use.
    clock.duringHold = [this](int ms) { log.push_back("hold " + std::to_string(ms)); };
    clock.onArm = [this](int ms) { log.push_back("pause " + std::to_string(ms)); };
}

void RecordingHost::repaintNow(const game::GameState& state) {
    log.push_back("paint " + describe(state));
}

void RecordingHost::gameOver(const game::GameResult& result) {
    results.push_back(result);
    log.push_back(resultLine(result));
}

std::vector<std::string> RecordingHost::take() {
    std::vector<std::string> taken;
    // The swap leaves log empty, so the next call returns only what was logged in between.
    taken.swap(log);
    return taken;
}

RecordedGame::RecordedGame() {
    host.log.clear();  // the timer's first start, as the player was made
    // "tick" is logged before the player runs, so the repaints a tick causes stand below it. The
    // options are read at each tick, so a test can change host.opponent or host.slow midway.
    player.Timer1.OnTimer = [this] {
        host.log.push_back("tick");
        player.Timer1Timer(host.options());
    };
}

void RecordedGame::arrange(const std::function<void(game::GameState&)>& change) {
    // The qualifier is needed: inside the class, plain arrange finds this one-argument member and
    // hides the free function.
    testsupport::arrange(game, change);
}

void arrange(game::MemoryGame& game, const std::function<void(game::GameState&)>& change) {
    // The change works on a copy; the game gets it only as a finished state through resume().
    game::GameState state = game.state();
    change(state);
    game.resume(state);
}

std::string describe(const game::GameState& state) {
    std::ostringstream up;
    int cards = 0;
    int faceUp = 0;
    for (int x = 0; x < game::kMaxBoard; ++x) {
        for (int y = 0; y < game::kMaxBoard; ++y) {
            // A face-up mark on an empty cell is ignored. The scan runs column by column, so 0,1
            // is listed before 1,0.
            if (state.level[x][y] != 0) {
                ++cards;
                if (state.aufdeck[x][y] != 0) {
                    ++faceUp;
                    up << ' ' << x << ',' << y;
                }
            }
        }
    }
    std::ostringstream out;
    // With just two cards left and both up, their cells are still listed; "all" needs more than
    // two. An empty board gives "up | cards 0 | ".
    out << "up" << (cards > 2 && faceUp == cards ? std::string(" all") : up.str()) << " | cards "
        << cards << " | " << state.anzaufgedeckt << ':' << state.anzaufgedecktcompi;
    return out.str();
}

std::vector<std::string> describe(const game::Beats& beats) {
    std::vector<std::string> lines;
    for (const game::Beat& beat : beats.beats) {
        lines.push_back(describe(beat.shown) +
                        (beat.holdMs > 0 ? " for " + std::to_string(beat.holdMs) : ""));
    }
    if (beats.result) {
        lines.push_back(resultLine(*beats.result));
    }
    // Tests whether a pause is there, not its length, so a pause of 0 would still give a line.
    if (beats.pauseMs) {
        lines.push_back("pause " + std::to_string(*beats.pauseMs));
    }
    return lines;
}

std::string boardRows(const game::GameState& state) {
    std::string rows;
    // Rows are the outer loop although level is indexed column first. arrangeColumnPairs with size
    // 4 reads "1 3 5 7 / 1 3 5 7 / 2 4 6 8 / 2 4 6 8".
    for (std::int32_t y = 0; y < state.levelsize; ++y) {
        for (std::int32_t x = 0; x < state.levelsize; ++x) {
            rows += std::to_string(state.level[x][y]) + (x + 1 < state.levelsize ? " " : "");
        }
        rows += y + 1 < state.levelsize ? " / " : "";
    }
    return rows;
}

// Needs an even size, since each step also fills row y + 1. anzkenne is not set here and keeps its
// value.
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

void arrangeLastPair(game::GameState& game, std::int32_t x) {
    // Called for the size and the cleared fields; its cards are wiped again before the one pair is
    // laid.
    arrangeColumnPairs(game, 4);
    game.level = game::Board{};
    game.level[x][0] = game.level[x][1] = 1;
}

void arrangeColumnPairs(game::MemoryGame& game, std::int32_t size) {
    arrange(game, [size](game::GameState& state) { arrangeColumnPairs(state, size); });
}

}  // namespace testsupport
