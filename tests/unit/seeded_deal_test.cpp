// SPDX-License-Identifier: GPL-3.0-or-later
// Deals that can be named: the program's generator gives the same boards from the same seed with
// any compiler and standard library, and DUOMIRA_SEED's text is read strictly.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/memory_game.h"
#include "services/random_source.h"

namespace {

// The board dealt from a seed, row by row: "1 5 ..." with "/" between rows.
std::string dealtFrom(std::uint64_t seed, std::int32_t size) {
    services::SeededRandom random;
    // Seeded before createlevel, since the board comes from the numbers drawn after this point.
    random.seed(seed);
    game::MemoryGame game{random};
    game.setStrength(5);
    game.setLevelsize(size);
    game.createlevel();
    std::string rows;
    for (std::int32_t y = 0; y < size; ++y) {
        for (std::int32_t x = 0; x < size; ++x) {
            // level is indexed column first, so x runs fastest to write a row: seed 1 at size 4
            // starts "8 3 5 5", which is level[0][0] to level[3][0]. Separators stand between
            // entries and not after the last, because the pinned texts are compared exactly.
            rows += std::to_string(game.state().level[x][y]) + (x + 1 < size ? " " : "");
        }
        rows += y + 1 < size ? " / " : "";
    }
    return rows;
}

struct SeedCase {
    std::uint64_t seed;
    std::int32_t size;
    const char* board;
};
void PrintTo(const SeedCase& row, std::ostream* os) {
    *os << row.seed << " at " << row.size;
}

class SeededDeal : public testing::TestWithParam<SeedCase> {};

TEST_P(SeededDeal, ASeedDealsItsBoardExactly) {
    EXPECT_EQ(dealtFrom(GetParam().seed, GetParam().size), GetParam().board);
}

// A change in the generator, or in the order or number of draws a deal makes, changes these
// boards. Each board holds its numbers twice: 1 to 8 at size 4, 1 to 18 at size 6.
INSTANTIATE_TEST_SUITE_P(
    Pinned, SeededDeal,
    testing::Values(SeedCase{1, 4, "8 3 5 5 / 7 3 2 4 / 6 1 7 2 / 1 6 8 4"},
                    SeedCase{2, 4, "2 8 7 6 / 2 1 4 3 / 4 7 3 1 / 8 5 6 5"},
                    SeedCase{20261216, 4, "7 7 2 3 / 6 2 1 5 / 4 8 1 5 / 4 6 8 3"},
                    SeedCase{
                        7, 6,
                        "7 5 10 6 15 11 / 11 5 9 8 3 16 / 1 14 13 13 8 14 / 9 17 12 15 16 17 / "
                        "1 6 12 18 2 3 / 4 10 2 4 18 7"}));

TEST(SeededRandom, DrawsOfASeedArePinnedAndAFixedSeedOverridesTheClock) {
    // Zero counts as a real seed here, not as a sign for none: the constructor fixes it and
    // Randomize starts from it.
    services::SeededRandom random(std::uint64_t{0});
    random.Randomize();
    std::vector<std::int32_t> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(random.Random(1000000));
    }
    EXPECT_EQ(draws, (std::vector<std::int32_t>{66420, 335082, 508768, 143532, 723737, 991498,
                                                520344, 127103}));
    EXPECT_EQ(random.lastSeed(), 0u);
    // Eight numbers are drawn by now, so getting 66420 again shows a restart and not a ninth draw.
    random.Randomize();
    EXPECT_EQ(random.Random(1000000), 66420) << "each Randomize starts the fixed seed again";
}

TEST(SeededRandom, EveryValueBelowTheBoundComesAndNoneAtOrAbove) {
    services::SeededRandom random;
    random.seed(99);
    for (const std::int32_t n : {1, 3, 8}) {
        std::vector<int> seen(static_cast<std::size_t>(n));
        // 1000 draws per possible value put each count near 1000; at bound 8 the standard
        // deviation is about 30, so 800 lies far below chance. The fixed seed makes the counts
        // repeat from run to run.
        for (int i = 0; i < 1000 * n; ++i) {
            const std::int32_t value = random.Random(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            // The asserts above leave the test on a value out of range, before it could index past
            // the end of seen.
            ++seen[static_cast<std::size_t>(value)];
        }
        for (const int count : seen) {
            EXPECT_GT(count, 800) << "out of 1000 expected, bound " << n;
        }
    }
}

struct SeedText {
    const char* text;
    std::optional<std::uint64_t> seed;
};

class ParseSeed : public testing::TestWithParam<SeedText> {};

TEST_P(ParseSeed, TakesOnlyAWholeDecimalNumber) {
    EXPECT_EQ(services::parseSeed(GetParam().text), GetParam().seed) << GetParam().text;
}

// The largest 64-bit number is taken and the next one refused, not wrapped to 0. Signs, spaces,
// trailing letters and hexadecimal are refused as well, where strtoull would convert some part or
// skip the space.
INSTANTIATE_TEST_SUITE_P(Texts, ParseSeed,
                         testing::Values(SeedText{"42", 42}, SeedText{"0", 0},
                                         SeedText{"18446744073709551615", UINT64_MAX},
                                         SeedText{"18446744073709551616", std::nullopt},
                                         SeedText{"", std::nullopt}, SeedText{"-1", std::nullopt},
                                         SeedText{"12x", std::nullopt},
                                         SeedText{" 12", std::nullopt},
                                         SeedText{"0x10", std::nullopt}));

}  // namespace
