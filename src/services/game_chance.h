// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game's chance comes from: each deal from a number of its own, the computer's choices
// from a stream of their own, so that a deal can be named and dealt again alone.
#pragma once

#include <cstdint>
#include <optional>

#include "services/random_source.h"

namespace services {

class GameChance {
public:
    virtual ~GameChance() = default;
    // Starts the run: from the clock, or from the seed the program was given.
    virtual void Randomize() = 0;
    // Starts the next deal and returns its number; the deal draws its board from deal(), and
    // the computer's choices in that game come from choices().
    virtual std::uint64_t nextDeal() = 0;
    virtual RandomSource& deal() = 0;
    virtual RandomSource& choices() = 0;
};

// One stream for the deals and the choices alike, in the order they are drawn, as a test
// scripts them; its deals carry no number (0).
class SingleStream final : public GameChance {
public:
    explicit SingleStream(RandomSource& random) : random_(random) {}
    void Randomize() override { random_.Randomize(); }
    std::uint64_t nextDeal() override { return 0; }
    RandomSource& deal() override { return random_; }
    RandomSource& choices() override { return random_; }

private:
    RandomSource& random_;
};

inline constexpr std::uint64_t kLargestDealNumber = 999'999'999;  // nine digits read aloud well

// The program's chance. The run's seed starts a stream of deal numbers, 1 to
// kLargestDealNumber; a deal's board is drawn from SeededRandom seeded with its number, and the
// computer's choices in that game from a stream seeded by dealStreamSeed(number,
// kChoicesStream). So a deal number alone gives the board, and with the same presses the
// same game.
class NumberedDeals final : public GameChance {
public:
    // fixedSeed: the run's seed instead of the clock. fixedDeal: every deal of the run is this
    // number (to deal a board again at any size).
    NumberedDeals(std::optional<std::uint64_t> fixedSeed, std::optional<std::uint64_t> fixedDeal)
        : fixedSeed_(fixedSeed), fixedDeal_(fixedDeal) {}

    void Randomize() override;
    std::uint64_t nextDeal() override;
    RandomSource& deal() override { return deal_; }
    RandomSource& choices() override { return choices_; }

private:
    std::optional<std::uint64_t> fixedSeed_;
    std::optional<std::uint64_t> fixedDeal_;
    SeededRandom numbers_;
    SeededRandom deal_;
    SeededRandom choices_;
};

// The streams that belong to a deal beside its board, each seeded by dealStreamSeed(number,
// stream): a view that draws for a deal (which faces it shows) takes a stream of its own, so
// the board and the computer's choices stay as the number gives them.
enum class DealStream : std::uint64_t { Choices = 1, Faces = 2 };
std::uint64_t dealStreamSeed(std::uint64_t dealNumber, DealStream stream);

}  // namespace services
