// SPDX-License-Identifier: GPL-3.0-or-later
// Time that only moves when a test moves it: the one clock of every test.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "services/clock.h"

namespace services {

class VirtualClock final : public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    // Jumps ahead by ms without ticking any timer; duringHold, when set, runs inside the hold
    // (the holding flag is set), as the window system's events do during a real one.
    void hold(int ms) override;
    bool holding() const override { return holding_ > 0; }
    void arm(TimerClient& client, int intervalMs) override;
    void disarm(TimerClient& client) override;

    // Moves time ahead by ms, ticking every timer that falls due on the way, in order; ticks
    // that fell due during a hold come first.
    void advance(std::int64_t ms);
    // The time at which the next tick is due, or -1 when no timer is armed.
    std::int64_t nextDue() const;

    std::function<void(int ms)> duringHold;
    // Told of every timer armed, with its interval (a test's log of the pauses it starts).
    std::function<void(int intervalMs)> onArm;

private:
    struct Armed {
        std::int64_t due;
        int interval;
        std::uint64_t order;
    };
    std::int64_t now_ = 0;
    int holding_ = 0;
    std::uint64_t armCount_ = 0;
    std::map<TimerClient*, Armed> armed_;
};

}  // namespace services
