// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock, on Qt's event loop: timers are QTimers, a hold is a nested event loop that
// leaves user input queued.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <map>
#include <memory>
#include <vector>

#include "services/clock.h"

class QTimer;

namespace toolkit {

class QtClock final : public services::Clock {
public:
    QtClock();
    ~QtClock() override;
    QtClock(const QtClock&) = delete;
    QtClock& operator=(const QtClock&) = delete;

    std::int64_t nowMs() const override { return started_.elapsed(); }
    void hold(int ms) override;
    bool holding() const override { return holding_ > 0; }
    void arm(services::TimerClient& client, int intervalMs) override;
    void disarm(services::TimerClient& client) override;

private:
    void fire(services::TimerClient& client);
    void postDeferred();
    void deliverDeferred();

    QElapsedTimer started_;
    // Posted deliveries die with the clock.
    QObject context_;
    int holding_ = 0;
    std::map<services::TimerClient*, std::unique_ptr<QTimer>> timers_;
    // Ticks that fell due during a hold, in the order they did.
    std::vector<services::TimerClient*> deferred_;
};

}  // namespace toolkit
