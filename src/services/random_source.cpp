// SPDX-License-Identifier: GPL-3.0-or-later
// Random and Randomize: the uniform draws of the deal and of the computer's choices.
#include "services/random_source.h"

#include <cassert>
#include <charconv>
#include <chrono>

namespace services {

namespace {

// Advances x through the reference, so repeated calls on one variable give successive words.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void SeededRandom::Randomize() {
    if (fixedSeed_) {
        seed(*fixedSeed_);
        return;
    }
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint64_t>(ticks));
}

void SeededRandom::seed(std::uint64_t value) {
    lastSeed_ = value;
    // Each call changes value, so lastSeed_ is stored first. The four words come from distinct
    // counters through a one-to-one mix, so the state cannot be all zero, which this generator
    // could never leave.
    for (std::uint64_t& word : state_) {
        word = splitmix64(value);
    }
}

std::uint64_t SeededRandom::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    // Saved before state_[1] changes; the order of these updates is part of the sequence a seed
    // gives.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::int32_t SeededRandom::Random(std::int32_t n) {
    assert(n >= 1);
    // For n = 6 the wrapped subtraction yields 2^64 mod 6 = 4, so 0 to 3 are redrawn; a power of
    // two rejects nothing.
    const auto bound = static_cast<std::uint64_t>(n);
    // Values below 2^64 mod n are drawn again, so every result is equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = next();
        if (r >= threshold) {
            return static_cast<std::int32_t>(r % bound);
        }
    }
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be digits that fit 64 bits: "12a" stops early, and a sign, a leading
    // space or an overflow is an error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace services
