// SPDX-License-Identifier: GPL-3.0-or-later
// The timer of the window toolkit: ticks every Interval ms while Enabled, on the user-interface
// thread, from whichever clock it is given.
#pragma once

#include <functional>

#include "services/clock.h"

namespace services {

class Timer final : private TimerClient {
public:
    // Made enabled with an interval of 1000 ms: it starts counting at once.
    explicit Timer(Clock& clock);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    // false cancels the pending tick; true starts a full interval from now.
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    // A new interval on an enabled timer starts a full interval of the new length.
    void SetInterval(int ms);

    std::function<void()> OnTimer;

private:
    void tick() override;

    Clock& clock_;
    bool enabled_ = true;
    int interval_ = 1000;
};

}  // namespace services
