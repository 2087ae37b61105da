// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock on Qt's event loop: when timers tick around a hold (a tick that falls due
// during a hold comes after it, once, in the order they fell due), and an exception that leaves
// a tick reaches the error box. Judged by the order of events and lower bounds of their times,
// never by how soon something happens.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/random_source.h"
#include "services/timer.h"
#include "support/qt_app.h"
#include "support/window_fixture.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/clock.h"

namespace {

struct HoldRow {
    const char* name;
    std::vector<int> intervals;  // one-shot timers A, B, ... armed just before the hold
    int holdMs;
    int disarmAtMs;  // during the hold, timer A is switched off at this time; -1: never
    std::vector<std::string> order;
};
void PrintTo(const HoldRow& row, std::ostream* os) {
    *os << row.name;
}

class RealClockAroundAHold : public testing::TestWithParam<HoldRow> {};

TEST_P(RealClockAroundAHold, TicksComeAfterInOrder) {
    const HoldRow& row = GetParam();
    testsupport::ensureQtApp();
    toolkit::QtClock clock;
    std::vector<std::string> events;
    std::vector<std::int64_t> tickedAt(row.intervals.size(), -1);
    std::vector<std::unique_ptr<services::Timer>> timers;
    const std::int64_t start = clock.nowMs();
    for (std::size_t i = 0; i < row.intervals.size(); ++i) {
        auto& timer = *timers.emplace_back(std::make_unique<services::Timer>(clock));
        const std::string name(1, static_cast<char>('A' + i));
        timer.OnTimer = [&, i, name] {
            events.push_back("tick " + name);
            tickedAt[i] = clock.nowMs() - start;
            timers[i]->SetEnabled(false);
        };
        timer.SetInterval(row.intervals[i]);
    }
    QObject context;
    if (row.disarmAtMs >= 0) {
        // Posted calls do run inside a hold, as the window system's events do.
        QTimer::singleShot(row.disarmAtMs, &context, [&] { timers[0]->SetEnabled(false); });
    }
    events.push_back("hold");
    clock.hold(row.holdMs);
    events.push_back("hold over");
    const std::int64_t holdEnd = clock.nowMs() - start;

    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() >= row.order.size(); }, 10000))
        << "only " << events.size() << " events";
    EXPECT_EQ(events, row.order);
    for (std::size_t i = 0; i < row.intervals.size(); ++i) {
        if (tickedAt[i] < 0) {
            continue;
        }
        EXPECT_GE(tickedAt[i], row.intervals[i]) << "timer " << i << " ticked before it was due";
        EXPECT_GE(tickedAt[i], std::min<std::int64_t>(holdEnd, row.intervals[i]))
            << "timer " << i << " ticked inside the hold";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RealClockAroundAHold,
    testing::Values(
        HoldRow{"due_in_hold_comes_after", {30}, 150, -1, {"hold", "hold over", "tick A"}},
        HoldRow{"due_after_keeps_its_time", {250}, 20, -1, {"hold", "hold over", "tick A"}},
        HoldRow{
            "two_in_hold_keep_order", {90, 20}, 200, -1, {"hold", "hold over", "tick B", "tick A"}},
        HoldRow{
            "one_inside_one_after", {20, 300}, 100, -1, {"hold", "hold over", "tick A", "tick B"}},
        HoldRow{"off_in_hold_never_ticks", {20, 250}, 120, 60, {"hold", "hold over", "tick B"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RealClock, ATimerKeptTickingDuringALongHoldTicksOnceAfterIt) {
    testsupport::ensureQtApp();
    toolkit::QtClock clock;
    services::Timer timer(clock);
    timer.SetInterval(10);
    std::vector<std::int64_t> ticks;
    timer.OnTimer = [&] { ticks.push_back(clock.nowMs()); };
    clock.hold(200);  // about twenty intervals fall due meanwhile
    const std::int64_t holdEnd = clock.nowMs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 10000));
    const std::size_t deferred = ticks.size();
    timer.SetEnabled(false);
    EXPECT_GE(ticks.front(), holdEnd);
    // The ticks kept during the hold come all at once after it: one, not twenty.
    EXPECT_LT(deferred, 5u);
}

TEST(RealClock, ExceptionLeavingATickReachesTheErrorBoxAndTheTimerGoesOn) {
    testsupport::WindowFixture fixture;  // the application object and its recording error box
    toolkit::QtClock clock;
    services::Timer timer(clock);
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 1) {
            throw std::runtime_error("kaputt");
        }
        timer.SetEnabled(false);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 10000));
    EXPECT_EQ(fixture.errors.captions, QStringList{"Duomira"});
    EXPECT_EQ(fixture.errors.messages, QStringList{"kaputt"});
}

}  // namespace
