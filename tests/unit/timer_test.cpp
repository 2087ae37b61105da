// The one-shot timer's rules and the virtual clock behind it: cancel, restart, full intervals,
// and ticks that fall due during a hold coming after it.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/clock.h"
#include "toolkit/timer.h"

namespace {

struct Clocked : ::testing::Test {
    toolkit::VirtualClock clock;
    std::vector<std::int64_t> ticks;
    void SetUp() override { toolkit::installClock(&clock); }
    void TearDown() override { toolkit::installClock(nullptr); }
    void watch(toolkit::TTimer& timer) {
        timer.OnTimer = [this] { ticks.push_back(clock.nowMs()); };
    }
};

TEST_F(Clocked, NewTimerIsEnabledAndTicksEverySecond) {
    toolkit::TTimer timer;
    watch(timer);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    clock.advance(3000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000, 3000}));
}

TEST_F(Clocked, DisablingCancelsThePendingTick) {
    toolkit::TTimer timer;
    watch(timer);
    clock.advance(900);
    timer.SetEnabled(false);
    clock.advance(5000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(Clocked, DisableThenEnableStartsAFullIntervalFromNow) {
    toolkit::TTimer timer;
    watch(timer);
    clock.advance(900);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    clock.advance(999);
    EXPECT_TRUE(ticks.empty());
    clock.advance(1);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1900}));
}

TEST_F(Clocked, EnablingAnEnabledTimerChangesNothing) {
    toolkit::TTimer timer;
    watch(timer);
    clock.advance(900);
    timer.SetEnabled(true);
    clock.advance(100);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000}));
}

TEST_F(Clocked, NewIntervalOnAnEnabledTimerRestartsIt) {
    toolkit::TTimer timer;
    watch(timer);
    clock.advance(500);
    timer.SetInterval(2500);
    clock.advance(2499);
    EXPECT_TRUE(ticks.empty());
    clock.advance(1);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{3000}));
}

TEST_F(Clocked, NewIntervalOnADisabledTimerDoesNotStartIt) {
    toolkit::TTimer timer;
    watch(timer);
    timer.SetEnabled(false);
    timer.SetInterval(2500);
    clock.advance(10000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(Clocked, TickDueDuringAHoldComesAfterIt) {
    toolkit::TTimer timer;
    std::vector<std::string> events;
    timer.OnTimer = [&] {
        events.push_back("tick at " + std::to_string(clock.nowMs()));
        timer.SetEnabled(false);
    };
    clock.advance(500);
    events.push_back("hold");
    toolkit::Sleep(5000);
    events.push_back("hold over");
    clock.advance(0);
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "hold over", "tick at 5500"}));
}

TEST_F(Clocked, OneShotUseTicksOnce) {
    toolkit::TTimer timer;
    int count = 0;
    timer.OnTimer = [&] {
        ++count;
        timer.SetEnabled(false);
    };
    clock.advance(10000);
    EXPECT_EQ(count, 1);
}

}  // namespace
