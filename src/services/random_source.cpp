// Random and Randomize: the uniform draws of the deal and of the computer's choices.
#include "services/random_source.h"

#include <cassert>
#include <chrono>

namespace services {

void SeededRandom::Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(ticks));
}

std::int32_t SeededRandom::Random(std::int32_t n) {
    assert(n >= 1);
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

}  // namespace services
