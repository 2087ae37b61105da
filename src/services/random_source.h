// SPDX-License-Identifier: GPL-3.0-or-later
// Random and Randomize: the uniform draws of the deal and of the computer's choices.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace services {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Initialises the generator from a high-resolution clock.
    virtual void Randomize() = 0;
    // A uniform draw from 0 to n - 1; n is at least 1.
    virtual std::int32_t Random(std::int32_t n) = 0;
};

// The program's generator: xoshiro256** seeded through splitmix64, with draws made by
// rejection, so a seed gives the same deal and the same computer moves with any compiler and
// standard library. A seed names a deal.
class SeededRandom final : public RandomSource {
public:
    // With a fixed seed, Randomize starts from it instead of the clock.
    explicit SeededRandom(std::optional<std::uint64_t> fixedSeed = std::nullopt)
        : fixedSeed_(fixedSeed) {}

    void Randomize() override;
    std::int32_t Random(std::int32_t n) override;

    // Starts the sequence of a seed.
    void seed(std::uint64_t value);
    // The seed the current sequence started from.
    std::uint64_t lastSeed() const { return lastSeed_; }

private:
    std::uint64_t next();

    std::optional<std::uint64_t> fixedSeed_;
    std::uint64_t lastSeed_ = 0;
    std::array<std::uint64_t, 4> state_{};
};

// A seed written as a decimal number (as DUOMIRA_SEED gives it), or nullopt for anything else.
std::optional<std::uint64_t> parseSeed(std::string_view text);

}  // namespace services
