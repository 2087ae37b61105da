// SPDX-License-Identifier: GPL-3.0-or-later
// The working memory the threads that decode pictures share.
#include "view/decode_budget.h"

#include <algorithm>
#include <utility>

namespace view {

// Shares a byte budget among threads: take blocks until fits agrees, tryTake returns empty
// instead, and both then book the bytes through grant under the mutex. The Share returned gives
// them back when destroyed or overwritten, so the budget must outlive it; a moved-from Share holds
// no budget and returns nothing.
DecodeBudget::Share::Share(Share&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}

DecodeBudget::Share& DecodeBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        if (budget_) {
            budget_->giveBack(bytes_);
        }
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = other.bytes_;
    }
    return *this;
}

DecodeBudget::Share::~Share() {
    if (budget_) {
        budget_->giveBack(bytes_);
    }
}

qint64 DecodeBudget::counted(qint64 bytes) const {
    return std::clamp<qint64>(bytes, 0, bytes_);
}

bool DecodeBudget::fits(qint64 bytes) const {
    // With no holders any need fits, even an oversized one. Otherwise, with a budget of 64 and 40
    // taken, 24 fits but 25 does not.
    return holders_ == 0 || (!alone_ && bytes <= bytes_ && taken_ + counted(bytes) <= bytes_);
}

DecodeBudget::Share DecodeBudget::grant(qint64 bytes) {
    alone_ = bytes > bytes_;
    taken_ += counted(bytes);
    ++holders_;
    return Share(this, counted(bytes));
}

DecodeBudget::Share DecodeBudget::take(qint64 bytes) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return fits(bytes); });
    return grant(bytes);
}

std::optional<DecodeBudget::Share> DecodeBudget::tryTake(qint64 bytes) {
    const std::lock_guard lock(mutex_);
    if (!fits(bytes)) {
        return std::nullopt;
    }
    return grant(bytes);
}

void DecodeBudget::giveBack(qint64 bytes) {
    {
        const std::lock_guard lock(mutex_);
        taken_ -= bytes;
        --holders_;
        alone_ = alone_ && holders_ > 0;
    }
    // Waiters want different amounts, so all wake and each checks again.
    changed_.notify_all();
}

}  // namespace view
