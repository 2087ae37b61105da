// SPDX-License-Identifier: GPL-3.0-or-later
// The timer's rules and the virtual clock behind it: cancel, restart, full intervals, ticks
// that fall due during a hold coming after it, and a hold that can be seen while it lasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/timer.h"
#include "services/virtual_clock.h"

namespace {

using Timer = services::Timer;

// Each test gets its own clock, starting at 0, and an empty tick list. Virtual time moves just
// when a test calls advance or hold, so the expected times are exact.
struct Clocked : ::testing::Test {
    services::VirtualClock clock;
    std::vector<std::int64_t> ticks;
    // Records the virtual time the handler sees, so a test checks when a tick came as well as how
    // often.
    void watch(Timer& timer) {
        timer.OnTimer = [this] { ticks.push_back(clock.nowMs()); };
    }
};

TEST_F(Clocked, NewTimerIsEnabledAndTicksEverySecond) {
    Timer timer{clock};
    watch(timer);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    // A single advance delivers three ticks, and the clock reads each tick's own due time inside
    // the handler rather than the final 3000.
    clock.advance(3000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000, 3000}));
}

TEST_F(Clocked, DisablingCancelsThePendingTick) {
    Timer timer{clock};
    watch(timer);
    clock.advance(900);
    timer.SetEnabled(false);
    clock.advance(5000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(Clocked, DisableThenEnableStartsAFullIntervalFromNow) {
    Timer timer{clock};
    watch(timer);
    clock.advance(900);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    // The 100 ms left at 900 are forgotten: the new tick is due at 900 + 1000 = 1900, and this
    // step stops at 1899.
    clock.advance(999);
    EXPECT_TRUE(ticks.empty());
    clock.advance(1);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1900}));
}

TEST_F(Clocked, EnablingAnEnabledTimerChangesNothing) {
    Timer timer{clock};
    watch(timer);
    clock.advance(900);
    // A restart here would move the tick to 1900; seeing it at 1000 proves the running interval
    // was kept.
    timer.SetEnabled(true);
    clock.advance(100);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000}));
}

TEST_F(Clocked, NewIntervalOnAnEnabledTimerRestartsIt) {
    Timer timer{clock};
    watch(timer);
    clock.advance(500);
    timer.SetInterval(2500);
    // The new interval counts from 500, so the tick is due at 500 + 2500 = 3000; this step reaches
    // 2999.
    clock.advance(2499);
    EXPECT_TRUE(ticks.empty());
    clock.advance(1);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{3000}));
}

TEST_F(Clocked, NewIntervalOnADisabledTimerDoesNotStartIt) {
    Timer timer{clock};
    watch(timer);
    timer.SetEnabled(false);
    timer.SetInterval(2500);
    clock.advance(10000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(Clocked, TickDueDuringAHoldComesAfterIt) {
    Timer timer{clock};
    std::vector<std::string> events;
    timer.OnTimer = [&] {
        events.push_back("tick at " + std::to_string(clock.nowMs()));
        timer.SetEnabled(false);
    };
    clock.advance(500);
    events.push_back("hold");
    clock.hold(5000);
    events.push_back("hold over");
    // Moves no time but delivers the tick that fell due at 1000 during the hold. The handler
    // therefore reads 5500, the time at which the hold ended.
    clock.advance(0);
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "hold over", "tick at 5500"}));
}

TEST_F(Clocked, OneShotUseTicksOnce) {
    Timer timer{clock};
    int count = 0;
    timer.OnTimer = [&] {
        ++count;
        timer.SetEnabled(false);
    };
    clock.advance(10000);
    EXPECT_EQ(count, 1);
}

TEST_F(Clocked, AHoldIsSeenWhileItLastsAndTimeJumpsByItsLength) {
    bool seenHolding = false;
    int seenMs = 0;
    // Runs inside hold(), the one moment at which holding() can be seen as true: it is false again
    // once hold() returns.
    clock.duringHold = [&](int ms) {
        seenHolding = clock.holding();
        seenMs = ms;
    };
    clock.advance(250);
    EXPECT_FALSE(clock.holding());
    clock.hold(1000);
    EXPECT_TRUE(seenHolding);
    EXPECT_EQ(seenMs, 1000);
    EXPECT_FALSE(clock.holding());
    EXPECT_EQ(clock.nowMs(), 1250);
}

}  // namespace
