// SPDX-License-Identifier: GPL-3.0-or-later
// The one clock behind timers and holds; the real one runs on Qt, tests use VirtualClock.
#pragma once

#include <cstdint>

namespace services {

// What a timer is to the clock: something to tick.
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
    // Holds the user interface for ms (the operating system's Sleep on the user-interface
    // thread): input waits and is handled afterwards, in order, and a timer tick that falls due
    // meanwhile comes after the hold.
    virtual void hold(int ms) = 0;
    // True while a hold is in progress.
    virtual bool holding() const = 0;
    // Ticks the client every intervalMs from now on until it is disarmed; arming an armed
    // client starts a full interval from now.
    virtual void arm(TimerClient& client, int intervalMs) = 0;
    virtual void disarm(TimerClient& client) = 0;
};

}  // namespace services
