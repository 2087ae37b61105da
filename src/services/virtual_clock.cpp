// SPDX-License-Identifier: GPL-3.0-or-later
// Time that only moves when a test moves it: the one clock of every test.
#include "services/virtual_clock.h"

#include <algorithm>

namespace services {

// Keeps time as a number that hold and advance move forward, and armed clients in a map keyed by
// address. A hold only jumps ahead, so ticks falling due meanwhile stay overdue until advance
// delivers them, earliest first and, at equal times, in order of arming.
void VirtualClock::hold(int ms) {
    ++holding_;
    if (duringHold) {
        duringHold(ms);
    }
    now_ += std::max(ms, 0);
    --holding_;
}

void VirtualClock::arm(TimerClient& client, int intervalMs) {
    armed_[&client] = Armed{now_ + std::max(intervalMs, 0), std::max(intervalMs, 1), armCount_++};
    if (onArm) {
        onArm(intervalMs);
    }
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
        // A tick may call hold and carry now_ past the target; without this, the last line would
        // turn time back.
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
        // Rescheduled before the tick, so a handler that disarms or rearms its client has the last
        // word. With due 10, interval 10 and now_ 35 after a hold, the next due is 45: missed
        // ticks merge into one.
        earliest->second.due = now_ + earliest->second.interval;
        earliest->first->tick();
    }
    now_ = target;
}

}  // namespace services
