// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game's chance comes from: each deal from a number of its own, the computer's choices
// from a stream of their own.
#include "services/game_chance.h"

namespace services {

void NumberedDeals::Randomize() {
    SeededRandom run(fixedSeed_);
    run.Randomize();
    numbers_.seed(run.lastSeed());
}

std::uint64_t NumberedDeals::nextDeal() {
    const std::uint64_t number =
        fixedDeal_ ? *fixedDeal_
                   : static_cast<std::uint64_t>(numbers_.Random(kLargestDealNumber)) + 1;
    deal_.seed(number);
    choices_.seed(dealStreamSeed(number, DealStream::Choices));
    return number;
}

std::uint64_t dealStreamSeed(std::uint64_t dealNumber, DealStream stream) {
    // Far apart from every deal number and from each other: SeededRandom mixes the seed through
    // splitmix64, so neighbouring seeds already give unrelated streams.
    return dealNumber ^ (static_cast<std::uint64_t>(stream) << 56);
}

}  // namespace services
