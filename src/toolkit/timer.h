// TTimer: ticks every Interval ms while Enabled, on the user-interface thread.
#pragma once

#include <functional>

#include "toolkit/clock.h"

namespace toolkit {

class TTimer final : private TimerClient {
public:
    // Made enabled with an interval of 1000 ms: it starts counting at once.
    TTimer();
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return enabled_; }
    // false cancels the pending tick; true starts a full interval from now.
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    // A new interval on an enabled timer starts a full interval of the new length.
    void SetInterval(int ms);

    std::function<void()> OnTimer;

private:
    void tick() override;

    bool enabled_ = true;
    int interval_ = 1000;
};

}  // namespace toolkit
