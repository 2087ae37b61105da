// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock, on Qt's event loop: timers are QTimers, a hold is a nested event loop that
// leaves user input queued.
#include "toolkit/forms/clock.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "toolkit/forms/application.h"

namespace toolkit {

// The window system is still answered during a hold. Timer ticks and posted calls would run
// inside its nested loop, so ticks that fall due during a hold are kept and delivered after it.
QtClock::QtClock() {
    started_.start();
}

QtClock::~QtClock() = default;

void QtClock::hold(int ms) {
    ++holding_;
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --holding_;
    if (holding_ == 0) {
        postDeferred();
    }
}

void QtClock::arm(services::TimerClient& client, int intervalMs) {
    auto& timer = timers_[&client];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // Qt's default coarse timers may fire up to 5 % early; a pause never ends early.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [this, &client] { fire(client); });
    }
    std::erase(deferred_, &client);
    timer->start(std::max(intervalMs, 0));
}

void QtClock::disarm(services::TimerClient& client) {
    // Stopped, not deleted: a tick handler often disarms its own timer.
    if (auto it = timers_.find(&client); it != timers_.end()) {
        it->second->stop();
    }
    std::erase(deferred_, &client);
}

void QtClock::fire(services::TimerClient& client) {
    if (holding_ > 0) {
        if (std::find(deferred_.begin(), deferred_.end(), &client) == deferred_.end()) {
            deferred_.push_back(&client);
        }
        return;
    }
    guarded([&client] { client.tick(); });
}

void QtClock::postDeferred() {
    if (deferred_.empty()) {
        return;
    }
    QTimer::singleShot(0, &context_, [this] { deliverDeferred(); });
}

// Runs from the event loop after the hold; a new hold in between keeps the ticks waiting.
void QtClock::deliverDeferred() {
    if (holding_ > 0) {
        return;  // the hold that is running now posts them again when it ends
    }
    while (!deferred_.empty() && holding_ == 0) {
        services::TimerClient* client = deferred_.front();
        deferred_.erase(deferred_.begin());
        guarded([client] { client->tick(); });
    }
}

}  // namespace toolkit
