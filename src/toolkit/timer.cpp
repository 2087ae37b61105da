// TTimer: ticks every Interval ms while Enabled, on the user-interface thread.
#include "toolkit/timer.h"

#include "toolkit/application.h"

namespace toolkit {

// Keeps the clock in step with the timer: armed while enabled, armed afresh for a new interval,
// disarmed when switched off or destroyed.
TTimer::TTimer() {
    clock().arm(*this, interval_);
}

TTimer::~TTimer() {
    clock().disarm(*this);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        clock().arm(*this, interval_);
    } else {
        clock().disarm(*this);
    }
}

// While disabled, the new interval is only stored; SetEnabled(true) arms with it later.
void TTimer::SetInterval(int ms) {
    if (ms == interval_) {
        return;
    }
    interval_ = ms;
    if (enabled_) {
        clock().arm(*this, interval_);
    }
}

void TTimer::tick() {
    if (enabled_ && OnTimer) {
        guarded(OnTimer);
    }
}

}  // namespace toolkit
