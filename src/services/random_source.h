// Random and Randomize: the uniform draws of the deal and of the computer's choices.
#pragma once

#include <cstdint>
#include <random>

namespace services {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Initialises the generator from a high-resolution clock.
    virtual void Randomize() = 0;
    // A uniform draw from 0 to n - 1; n is at least 1.
    virtual std::int32_t Random(std::int32_t n) = 0;
};

// The program's generator: one per run, seeded by Randomize.
class SeededRandom final : public RandomSource {
public:
    void Randomize() override;
    std::int32_t Random(std::int32_t n) override;

private:
    std::mt19937_64 engine_;
};

}  // namespace services
