// A game host that does nothing, with a clock and a generator of its own, for tests that only
// need a game's fields: game::MemoryGame game{host, host.clock, host.random}.
#pragma once

#include "game/game_host.h"
#include "services/random_source.h"
#include "services/virtual_clock.h"

namespace testsupport {

class NullGameHost : public game::GameHost {
public:
    void repaintNow() override {}
    bool opponentOn() const override { return true; }
    bool slowTurnBack() const override { return false; }
    void gameOver(const game::GameResult&) override {}

    services::VirtualClock clock;
    services::SeededRandom random;
};

}  // namespace testsupport
