// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded games with random presses and menu choices; the game's rules must hold
// after every single event.
#include <gtest/gtest.h>

#include <random>

#include "game/game_rules.h"
#include "game/memory_game.h"
#include "support/recording_host.h"

namespace {

// Plays 300 seeded sessions of 3000 random events each and checks the rules after each event. A
// session mixes card presses, passing time and menu changes, all applied to one game through its
// recording host. The first failure stops the test and names the seed, and for a broken rule also
// the event, so the run can be repeated.
TEST(GameSoak, InvariantsHoldAfterEveryEventAtEverySizeAndStrength) {
    constexpr int kStrengths[] = {1, 3, 5, 7, 10, 15};
    constexpr int kSizes[] = {4, 6, 8};
    int finishedGames = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        testsupport::RecordedGame g;
        testsupport::RecordingHost& host = g.host;
        game::MemoryGame& game = g.game;
        host.random.fallback.seed(seed);
        // A generator apart from the game's own, so numbers the game draws are not taken from the
        // sequence that chooses events.
        std::mt19937 chooser(seed * 7919u);
        // Both bounds of the distribution are inclusive, so pick(n) gives 0 to n - 1, and n must
        // be at least 1.
        const auto pick = [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(chooser);
        };

        game.setLevelsize(kSizes[seed % 3]);
        game.setStrength(kStrengths[seed % 6]);
        game.createlevel();

        for (int event = 0; event < 3000; ++event) {
            // Of 100 values, 70 press a card, 20 let time pass and each of the five menu actions
            // gets 2.
            const int what = pick(100);
            std::string did;
            if (what < 70) {
                // The window drops presses while the computer's move is due.
                if (!game.state().nextmakecompi) {
                    // The cell is picked blindly, so it may be one whose card is already gone or
                    // face up.
                    g.turnCard(pick(game.state().levelsize), pick(game.state().levelsize));
                }
                did = "press";
            } else if (what < 90) {
                host.advance(pick(3000));
                did = "time";
            } else if (what < 92) {
                game.setLevelsize(kSizes[pick(3)]);
                game.createlevel();
                did = "board size";
            } else if (what < 94) {
                game.setStrength(kStrengths[pick(6)]);
                did = "strength";
            } else if (what < 96) {
                host.opponent = !host.opponent;
                did = "opponent";
            } else if (what < 98) {
                host.slow = !host.slow;
                did = "slow";
            } else {
                g.showAllFaces();
                did = "show all";
            }
            host.log.clear();
            const std::string broken = game::brokenRule(game.state(), true);
            ASSERT_EQ(broken, "") << "seed " << seed << ", event " << event << " (" << did << ")";
            // Presses are dropped while a computer move is due, so without a running timer the
            // game would be stuck.
            ASSERT_TRUE(g.player.Timer1.Enabled() || !game.state().nextmakecompi)
                << "a computer move is due but no timer will start it; seed " << seed;
            host.random.draws = 0;
        }
        finishedGames += static_cast<int>(host.results.size());
        for (const auto& result : host.results) {
            ASSERT_GT(result.playerPairs + result.computerPairs, 0);
        }
    }
    // Guards against a soak that checks only unfinished games: the sessions must average more than
    // one finished game.
    EXPECT_GT(finishedGames, 300) << "the soak should play many games to their end";
}

}  // namespace
