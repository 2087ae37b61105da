// The one clock behind timers and holds: Qt's real time, or virtual time in tests.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QTimer;

namespace toolkit {

class TimerClient {
public:
    virtual void tick() = 0;

protected:
    ~TimerClient() = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
    // Holds the user interface for ms: input waits and is handled afterwards, in order, and a
    // timer tick that falls due meanwhile comes after the hold.
    virtual void hold(int ms) = 0;
    // Ticks the client every intervalMs from now on until it is disarmed.
    virtual void arm(TimerClient& client, int intervalMs) = 0;
    virtual void disarm(TimerClient& client) = 0;
    // True while a hold is in progress.
    virtual bool holding() const = 0;
};

// The clock in use; the real one unless a test installed another.
Clock& clock();
// Tests install a virtual clock before any timer is made; nullptr puts the real one back.
void installClock(Clock* clock);

// The operating system's blocking wait, as a hold of the user interface.
void Sleep(int ms);

// Time that only moves when a test moves it. Holds jump ahead without ticking any timer.
class VirtualClock final : public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    void hold(int ms) override;
    void arm(TimerClient& client, int intervalMs) override;
    void disarm(TimerClient& client) override;
    bool holding() const override { return holding_ > 0; }

    // Moves time ahead by ms, ticking every timer that falls due on the way, in order; ticks
    // that fell due during a hold come first.
    void advance(std::int64_t ms);
    // The time at which the next tick is due, or -1 when no timer is armed.
    std::int64_t nextDue() const;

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

}  // namespace toolkit
