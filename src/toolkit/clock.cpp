// The one clock behind timers and holds: Qt's real time, or virtual time in tests.
#include "toolkit/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace toolkit {
namespace {

// Qt's event loop. A hold runs a nested loop that leaves user input queued; the window system
// is still answered. Timer ticks and posted calls would run inside that loop, so ticks that
// fall due during a hold are kept and delivered after it.
class RealClock final : public Clock {
public:
    RealClock() { started_.start(); }

    std::int64_t nowMs() const override { return started_.elapsed(); }

    void hold(int ms) override {
        ++holding_;
        QEventLoop loop;
        QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        --holding_;
        if (holding_ == 0) {
            postDeferred();
        }
    }

    void arm(TimerClient& client, int intervalMs) override {
        auto& timer = timers_[&client];
        if (!timer) {
            timer = std::make_unique<QTimer>();
            QObject::connect(timer.get(), &QTimer::timeout, [this, &client] { fire(client); });
        }
        std::erase(deferred_, &client);
        timer->start(std::max(intervalMs, 0));
    }

    void disarm(TimerClient& client) override {
        // Stopped, not deleted: a tick handler often disarms its own timer.
        if (auto it = timers_.find(&client); it != timers_.end()) {
            it->second->stop();
        }
        std::erase(deferred_, &client);
    }

    bool holding() const override { return holding_ > 0; }

private:
    void fire(TimerClient& client) {
        if (holding_ > 0) {
            if (std::find(deferred_.begin(), deferred_.end(), &client) == deferred_.end()) {
                deferred_.push_back(&client);
            }
            return;
        }
        client.tick();
    }

    void postDeferred() {
        if (deferred_.empty()) {
            return;
        }
        QTimer::singleShot(0, qApp, [this] { deliverDeferred(); });
    }

    // Runs from the event loop after the hold; a new hold in between keeps the ticks waiting.
    void deliverDeferred() {
        if (holding_ > 0) {
            return;  // the hold that is running now posts them again when it ends
        }
        while (!deferred_.empty() && holding_ == 0) {
            TimerClient* client = deferred_.front();
            deferred_.erase(deferred_.begin());
            client->tick();
        }
    }

    QElapsedTimer started_;
    int holding_ = 0;
    std::map<TimerClient*, std::unique_ptr<QTimer>> timers_;
    std::vector<TimerClient*> deferred_;
};

Clock* installed = nullptr;

}  // namespace

Clock& clock() {
    if (installed) {
        return *installed;
    }
    static RealClock real;
    return real;
}

void installClock(Clock* c) {
    installed = c;
}

void Sleep(int ms) {
    clock().hold(ms);
}

void VirtualClock::hold(int ms) {
    ++holding_;
    now_ += std::max(ms, 0);
    --holding_;
}

void VirtualClock::arm(TimerClient& client, int intervalMs) {
    armed_[&client] = Armed{now_ + std::max(intervalMs, 0), std::max(intervalMs, 1), armCount_++};
}

void VirtualClock::disarm(TimerClient& client) {
    armed_.erase(&client);
}

std::int64_t VirtualClock::nextDue() const {
    std::int64_t due = -1;
    for (const auto& [client, armed] : armed_) {
        if (due < 0 || armed.due < due) {
            due = armed.due;
        }
    }
    return due;
}

void VirtualClock::advance(std::int64_t ms) {
    std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    for (;;) {
        target = std::max(target, now_);
        auto earliest = armed_.end();
        for (auto it = armed_.begin(); it != armed_.end(); ++it) {
            if (it->second.due <= target &&
                (earliest == armed_.end() || it->second.due < earliest->second.due ||
                 (it->second.due == earliest->second.due &&
                  it->second.order < earliest->second.order))) {
                earliest = it;
            }
        }
        if (earliest == armed_.end()) {
            break;
        }
        now_ = std::max(now_, earliest->second.due);
        earliest->second.due = now_ + earliest->second.interval;
        earliest->first->tick();
    }
    now_ = target;
}

}  // namespace toolkit
