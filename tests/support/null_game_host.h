// A game host that does nothing, for tests that only need a MemoryGame's fields.
#pragma once

#include "game/game_host.h"

namespace testsupport {

class NullGameHost : public game::GameHost {
public:
    void repaintNow() override {}
    void hold(int) override {}
    void restartPauseTimer(int) override {}
    void stopPauseTimer() override {}
    bool opponentOn() const override { return true; }
    bool slowTurnBack() const override { return false; }
    std::int32_t random(std::int32_t) override { return 0; }
    void gameOver(const game::GameResult&) override {}
};

}  // namespace testsupport
