// SPDX-License-Identifier: GPL-3.0-or-later
// The working memory the threads that decode pictures share.
#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace view {

// A decode takes its share of the budget before it starts and gives it back when it ends, so
// the decodes running at once never need more than the budget together. A decode that needs
// more than the whole budget (a large progressive picture holds all its coefficients) runs
// alone: it waits until nothing else is decoding, and the others wait until it is done.
class DecodeBudget {
public:
    explicit DecodeBudget(qint64 bytes) : bytes_(bytes) {}
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    // A share held; given back when it goes.
    class Share {
    public:
        Share() = default;
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        ~Share();

    private:
        friend class DecodeBudget;
        Share(DecodeBudget* budget, qint64 bytes) : budget_(budget), bytes_(bytes) {}
        DecodeBudget* budget_ = nullptr;
        qint64 bytes_ = 0;
    };

    // Waits until the share can be had.
    Share take(qint64 bytes);
    // The share if it can be had now.
    std::optional<Share> tryTake(qint64 bytes);

private:
    // The part of the budget a need of bytes holds: all of it for one over it.
    qint64 counted(qint64 bytes) const;
    // Under the lock:
    bool fits(qint64 bytes) const;
    Share grant(qint64 bytes);
    void giveBack(qint64 bytes);

    const qint64 bytes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    qint64 taken_ = 0;
    int holders_ = 0;
    bool alone_ = false;  // the one share held is over the budget
};

}  // namespace view
