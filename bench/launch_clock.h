// SPDX-License-Identifier: GPL-3.0-or-later
// Milliseconds since a whole process was launched, for the start-up measurements of bench/run.
#pragma once

#include <chrono>
#include <cstdlib>

namespace bench {

// Counts from DUOMIRA_LAUNCHED_AT (seconds since the epoch, as bash's EPOCHREALTIME gives it,
// taken just before the launch), else from the clock's making. Needs nothing but the standard
// library, so a baseline built with it loads no more than it has to.
class LaunchClock {
public:
    LaunchClock() : start_(std::chrono::steady_clock::now()) {
        const char* launchedAt = std::getenv("DUOMIRA_LAUNCHED_AT");
        char* end = nullptr;
        const double seconds = launchedAt ? std::strtod(launchedAt, &end) : 0;
        if (launchedAt && end != launchedAt) {
            const std::chrono::duration<double, std::milli> sinceEpoch =
                std::chrono::system_clock::now().time_since_epoch();
            offsetMs_ = sinceEpoch.count() - seconds * 1000;
        }
    }

    double nowMs() const {
        const std::chrono::duration<double, std::milli> since =
            std::chrono::steady_clock::now() - start_;
        return offsetMs_ + since.count();
    }

private:
    std::chrono::steady_clock::time_point start_;
    double offsetMs_ = 0;
};

}  // namespace bench
