// SPDX-License-Identifier: GPL-3.0-or-later
// Plays what the moves return in time: each state on the screen, its hold, the pause timer and
// the end of a game.
#include "game/pacing_player.h"

namespace game {

PacingPlayer::PacingPlayer(MemoryGame& game, GameHost& host, services::Clock& clock)
    : Timer1(clock), game_(game), host_(host), clock_(clock), shownSince_(clock.nowMs()) {
    // The tick reaches the rules straight from here; only the options come from outside.
    Timer1.OnTimer = [this] { Timer1Timer(optionsNow()); };
}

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

void PacingPlayer::deal() {
    game_.createlevel();
    restartTableClock();
    host_.dealt(game_.state());
}

void PacingPlayer::clockTurn(std::int32_t turnNow) {
    const std::int64_t now = clock_.nowMs();
    const std::size_t slot =
        shownTurn_ == kComputerTurn ? kMaxPeople : static_cast<std::size_t>(shownTurn_);
    tableMs_[slot] += now - shownSince_;
    shownSince_ = now;
    shownTurn_ = turnNow;
}

void PacingPlayer::restartTableClock() {
    tableMs_.fill(0);
    shownSince_ = clock_.nowMs();
    shownTurn_ = game_.state().turn;
}

void PacingPlayer::play(const Beats& beats) {
    for (const Beat& beat : beats.beats) {
        clockTurn(beat.shown.turn);
        host_.repaintNow(beat.shown);
        if (beat.holdMs > 0) {
            clock_.hold(beat.holdMs);
        }
    }
    if (beats.result) {
        clockTurn(shownTurn_);
        GameResult result = *beats.result;
        result.tableMs = tableMs_;
        host_.gameOver(result);
        restartTableClock();
        const Beats next = game_.nextGame();
        host_.dealt(game_.state());
        play(next);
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
