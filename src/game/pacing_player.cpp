// SPDX-License-Identifier: GPL-3.0-or-later
// Plays what the moves return in time: each state on the screen, its hold, the pause timer and
// the end of a game.
#include "game/pacing_player.h"

namespace game {

PacingPlayer::PacingPlayer(MemoryGame& game, GameHost& host, services::Clock& clock)
    : Timer1(clock), game_(game), host_(host), clock_(clock) {}

void PacingPlayer::turnCard(std::int32_t x, std::int32_t y, const Options& options) {
    play(game_.turnCard(x, y, options));
}

void PacingPlayer::Timer1Timer(const Options& options) {
    Timer1.SetEnabled(false);
    play(game_.Timer1Timer(options));
}

void PacingPlayer::showAllFaces() {
    play(game_.showAllFaces());
}

void PacingPlayer::play(const Beats& beats) {
    for (const Beat& beat : beats.beats) {
        host_.repaintNow(beat.shown);
        if (beat.holdMs > 0) {
            clock_.hold(beat.holdMs);
        }
    }
    if (beats.result) {
        host_.gameOver(*beats.result);
        play(game_.nextGame());
    }
    if (beats.pauseMs) {
        // A full interval of the new length from now, also when the pause of an earlier attempt
        // is still running (the interval is set while the timer is off, so it starts only once).
        Timer1.SetEnabled(false);
        Timer1.SetInterval(*beats.pauseMs);
        Timer1.SetEnabled(true);
    }
}

}  // namespace game
