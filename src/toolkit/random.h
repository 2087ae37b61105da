// Random and Randomize: uniform draws from one generator per run, replaceable in tests.
#pragma once

#include <cstdint>

namespace toolkit {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform draw from 0 to n - 1; n is at least 1.
    virtual std::int32_t next(std::int32_t n) = 0;
};

// Seeds the program's generator once from a high-resolution clock.
void Randomize();
std::int32_t Random(std::int32_t n);

// Tests install a scripted source; nullptr puts the program's generator back.
void setRandomSource(RandomSource* source);

}  // namespace toolkit
