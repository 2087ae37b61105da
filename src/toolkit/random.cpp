// Random and Randomize: uniform draws from one generator per run, replaceable in tests.
#include "toolkit/random.h"

#include <cassert>
#include <chrono>
#include <random>

namespace toolkit {
namespace {

// Random draws from the installed source when there is one, and otherwise from a single generator
// created on first use. Until Randomize reseeds it, that generator starts from its fixed default
// seed.
class MersenneSource final : public RandomSource {
public:
    void seed(std::uint64_t value) { engine_.seed(value); }
    std::int32_t next(std::int32_t n) override {
        // Both bounds are inclusive: n = 6 gives 0 to 5.
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

MersenneSource& programSource() {
    static MersenneSource source;
    return source;
}

// Borrowed, not owned: a source must outlive its installation.
RandomSource* installed = nullptr;

}  // namespace

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    programSource().seed(static_cast<std::uint64_t>(ticks));
}

std::int32_t Random(std::int32_t n) {
    assert(n >= 1);
    return installed ? installed->next(n) : programSource().next(n);
}

void setRandomSource(RandomSource* source) {
    installed = source;
}

}  // namespace toolkit
