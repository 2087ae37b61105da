// SPDX-License-Identifier: GPL-3.0-or-later
// The timer of the window toolkit: ticks every Interval ms while Enabled, on the user-interface
// thread, from whichever clock it is given.
#include "services/timer.h"

namespace services {

Timer::Timer(Clock& clock) : clock_(clock) {
    clock_.arm(*this, interval_);
}

Timer::~Timer() {
    clock_.disarm(*this);
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        clock_.arm(*this, interval_);
    } else {
        clock_.disarm(*this);
    }
}

void Timer::SetInterval(int ms) {
    if (ms == interval_) {
        return;
    }
    interval_ = ms;
    if (enabled_) {
        clock_.arm(*this, interval_);
    }
}

void Timer::tick() {
    if (enabled_ && OnTimer) {
        OnTimer();
    }
}

}  // namespace services
