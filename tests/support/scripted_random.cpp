// SPDX-License-Identifier: GPL-3.0-or-later
// The random source of every test: scripted draws first, then a seeded generator.
#include "support/scripted_random.h"

#include <stdexcept>

namespace testsupport {

std::int32_t ScriptedRandom::Random(std::int32_t n) {
    if (++draws > 1'000'000) {
        throw std::runtime_error("endless draw loop");
    }
    if (!script.empty()) {
        const std::int32_t value = script.front();
        script.pop_front();
        if (value < 0 || value >= n) {
            throw std::runtime_error("scripted draw out of range");
        }
        return value;
    }
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(fallback);
}

}  // namespace testsupport
