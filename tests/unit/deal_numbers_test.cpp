// SPDX-License-Identifier: GPL-3.0-or-later
// Every deal has a number: the number alone gives the board, the run's seed gives the numbers,
// and the computer's choices, drawn from a stream of their own, change neither.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/memory_game.h"
#include "services/game_chance.h"
#include "support/recording_host.h"

namespace {

using testsupport::boardRows;

struct NumberCase {
    const char* name;
    std::uint64_t number;
    std::int32_t size;
    const char* board;
};

class DealNumber : public testing::TestWithParam<NumberCase> {};

// What DUOMIRA_DEAL does: every deal of the run from the number given, whatever the seed.
TEST_P(DealNumber, DealsItsBoardAtAnySeed) {
    for (const std::uint64_t seed : {1u, 77u}) {
        services::NumberedDeals deals(seed, GetParam().number);
        deals.Randomize();
        game::MemoryGame game{deals};
        game.setStrength(5);
        game.setLevelsize(GetParam().size);
        game.createlevel();
        EXPECT_EQ(game.state().dealNumber, GetParam().number);
        EXPECT_EQ(boardRows(game.state()), GetParam().board) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pinned, DealNumber,
    testing::Values(NumberCase{"One", 1, 4, "8 3 5 5 / 7 3 2 4 / 6 1 7 2 / 1 6 8 4"},
                    NumberCase{"NineDigits", 482913377, 4, "6 5 7 1 / 8 4 6 7 / 3 1 4 3 / 8 5 2 2"},
                    NumberCase{
                        "TheLargestAtSix", 999999999, 6,
                        "5 7 16 4 4 17 / 6 10 7 2 12 14 / 9 17 13 10 12 11 / 18 1 2 15 3 6 / "
                        "14 13 18 3 9 1 / 8 11 8 5 15 16"}),
    [](const auto& row) { return std::string(row.param.name); });

// The numbers the run's seed gives, and the computer's choices in a game, which draw from
// their own stream.
struct NumberedRun {
    services::NumberedDeals deals;
    game::MemoryGame game{deals};
    explicit NumberedRun(std::uint64_t seed) : deals(seed, std::nullopt) {
        deals.Randomize();
        game.setStrength(5);
        game.setLevelsize(4);
    }
    std::uint64_t deal() {
        game.createlevel();
        return game.state().dealNumber;
    }
};

TEST(DealNumbers, TheRunsSeedGivesTheNumbersInOrder) {
    NumberedRun run(20261218);
    std::vector<std::uint64_t> numbers;
    for (int i = 0; i < 3; ++i) {
        numbers.push_back(run.deal());
    }
    EXPECT_EQ(numbers, (std::vector<std::uint64_t>{310557648, 1246977, 964954479}));
}

TEST(DealNumbers, TheComputersChoicesLeaveTheNextDealsAsTheyWere) {
    NumberedRun quiet(5);
    NumberedRun busy(5);
    EXPECT_EQ(quiet.deal(), busy.deal());
    for (int move = 0; move < 3; ++move) {
        busy.game.turnCard(0, 0, {});
        busy.game.turnCard(3, 3, {});  // a miss or a pair, and then the computer's move
        busy.game.Timer1Timer({});
    }
    EXPECT_EQ(quiet.deal(), busy.deal());
    EXPECT_EQ(boardRows(quiet.game.state()), boardRows(busy.game.state()));
}

// With DUOMIRA_DEAL the computer plays a deal as it did, whatever the run's seed.
TEST(DealNumbers, TheSameNumberGivesTheComputerTheSameChoicesAtAnySeed) {
    const auto computersCards = [](std::uint64_t seed) {
        services::NumberedDeals deals(seed, 31337);
        deals.Randomize();
        game::MemoryGame game{deals};
        game.setStrength(5);
        game.setLevelsize(6);
        game.createlevel();
        std::string turned;
        for (const game::Beat& beat : game.computerzug({}).beats) {
            turned += std::to_string(beat.shown.aufdeckoldx) + "," +
                      std::to_string(beat.shown.aufdeckoldy) + " ";
        }
        return turned;
    };
    EXPECT_EQ(computersCards(1), computersCards(77));
}

TEST(DealNumbers, ADealsOtherStreamsDifferFromItsBoardsAndEachOther) {
    for (const std::uint64_t number : {std::uint64_t{1}, std::uint64_t{999999999}}) {
        const std::uint64_t choices =
            services::dealStreamSeed(number, services::DealStream::Choices);
        const std::uint64_t faces = services::dealStreamSeed(number, services::DealStream::Faces);
        EXPECT_NE(choices, number);
        EXPECT_NE(faces, number);
        EXPECT_NE(choices, faces);
        EXPECT_GT(choices, services::kLargestDealNumber) << "never another deal's own number";
    }
}

}  // namespace
