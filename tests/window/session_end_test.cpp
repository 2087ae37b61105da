// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a session: each of its signals asks for one close on the user-interface thread, and
// a close asked for during a hold waits until the hold is over.
#include "toolkit/forms/session_end.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <csignal>

#include "services/clock.h"
#include "support/qt_app.h"

namespace {

// A clock whose hold is switched on and off by the test.
class SwitchedHoldClock final : public services::Clock {
public:
    std::int64_t nowMs() const override { return 0; }
    void hold(int) override {}
    bool holding() const override { return held; }
    void arm(services::TimerClient&, int) override {}
    void disarm(services::TimerClient&) override {}

    bool held = false;
};

struct SignalRow {
    const char* name;
    int signal;
};

class SessionSignalTest : public testing::TestWithParam<SignalRow> {};

TEST_P(SessionSignalTest, TheSignalClosesOnceOnTheEventLoop) {
    testsupport::ensureQtApp();
    SwitchedHoldClock clock;
    int closes = 0;
    toolkit::SessionEnd sessionEnd(clock, [&] { ++closes; });
    ASSERT_EQ(std::raise(GetParam().signal), 0);
    EXPECT_EQ(closes, 0) << "closed inside the signal handler";
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes > 0; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionSignalTest,
                         testing::Values(SignalRow{"term", SIGTERM}, SignalRow{"hup", SIGHUP},
                                         SignalRow{"int", SIGINT}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SessionEnd, ACloseDuringAHoldWaitsForItsEnd) {
    testsupport::ensureQtApp();
    SwitchedHoldClock clock;
    int closes = 0;
    toolkit::SessionEnd sessionEnd(clock, [&] { ++closes; });
    clock.held = true;
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QTest::qWait(300);
    EXPECT_EQ(closes, 0) << "closed while the hold was under way";
    clock.held = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 1000));
}

// A close the window refused (it stays open) may be asked for again by the next signal.
TEST(SessionEnd, AnotherSignalAsksAgain) {
    testsupport::ensureQtApp();
    SwitchedHoldClock clock;
    int closes = 0;
    toolkit::SessionEnd sessionEnd(clock, [&] { ++closes; });
    for (const int expected : {1, 2}) {
        ASSERT_EQ(std::raise(SIGHUP), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closes == expected; }, 5000)) << expected;
    }
}

// nohup's SIGHUP, and SIGINT of a program a script started in the background, stay ignored.
TEST(SessionEnd, ASignalIgnoredAtTheStartStaysIgnored) {
    testsupport::ensureQtApp();
    SwitchedHoldClock clock;
    ASSERT_NE(std::signal(SIGHUP, SIG_IGN), SIG_ERR);
    {
        toolkit::SessionEnd sessionEnd(clock, [] {});
        struct sigaction current {};
        ASSERT_EQ(sigaction(SIGHUP, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_IGN);
        ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
        EXPECT_NE(current.sa_handler, SIG_IGN);
        EXPECT_NE(current.sa_handler, SIG_DFL);
    }
    std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
