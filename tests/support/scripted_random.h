// SPDX-License-Identifier: GPL-3.0-or-later
// The random source of every test: scripted draws first, then a seeded generator.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

#include "services/random_source.h"

namespace testsupport {

class ScriptedRandom final : public services::RandomSource {
public:
    explicit ScriptedRandom(std::mt19937::result_type seed) : fallback(seed) {}

    void Randomize() override {}  // a test's draws stay as the test made them
    // Throws on a scripted draw out of range and on what looks like an endless draw loop.
    std::int32_t Random(std::int32_t n) override;

    std::deque<std::int32_t> script;
    std::mt19937 fallback;
    // Draws since the last reset; a million of them means a loop that never finds its card.
    std::int64_t draws = 0;
};

}  // namespace testsupport
