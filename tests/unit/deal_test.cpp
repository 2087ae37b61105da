// SPDX-License-Identifier: GPL-3.0-or-later
// The deal: every pair twice inside the square, nothing outside, the game cleared.
#include <gtest/gtest.h>

#include <map>

#include "game/memory_game.h"
#include "support/recording_host.h"

namespace {

struct Table : testsupport::RecordedGame {
    Table() { game.setStrength(5); }
};

class DealBySize : public ::testing::TestWithParam<int> {};

TEST_P(DealBySize, EveryPairTwiceInsideTheSquareAndZeroOutside) {
    Table t;
    t.game.setLevelsize(8);
    t.game.createlevel();  // a full board first, so a smaller deal must clear the rest
    const int s = GetParam();
    t.game.setLevelsize(s);
    t.game.createlevel();

    std::map<int, int> count;
    for (int x = 0; x < game::kMaxBoard; ++x) {
        for (int y = 0; y < game::kMaxBoard; ++y) {
            const int p = t.state().level[x][y];
            if (x < s && y < s) {
                ASSERT_GE(p, 1) << x << "," << y;
                ASSERT_LE(p, s * s / 2);
                ++count[p];
            } else {
                ASSERT_EQ(p, 0) << "outside the square at " << x << "," << y;
            }
            ASSERT_EQ(t.state().aufdeck[x][y], 0);
        }
    }
    ASSERT_EQ(static_cast<int>(count.size()), s * s / 2);
    for (const auto& [p, n] : count) {
        EXPECT_EQ(n, 2) << "pair " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DealBySize, ::testing::Values(4, 6, 8));

TEST(Deal, ColumnIsDrawnBeforeRowAndAnOccupiedCellCostsBothDraws) {
    Table t;
    t.game.setLevelsize(4);
    // Pair 1: (2,3), then (2,3) again is taken so both are drawn anew: (0,1).
    // Pair 2 starts at (3,0); the rest comes from the seeded fallback.
    t.host.random.script = {2, 3, 2, 3, 0, 1, 3, 0};
    t.game.createlevel();
    EXPECT_EQ(t.state().level[2][3], 1);
    EXPECT_EQ(t.state().level[0][1], 1);
    EXPECT_EQ(t.state().level[3][0], 2);
}

TEST(Deal, ClearsTheGameButLeavesThePendingMoveAndTheOldAttempt) {
    Table t;
    t.arrange([](game::GameState& s) {
        testsupport::arrangeColumnPairs(s, 8);
        s.anzkenne = 7;
        s.kene.fill({3, 1, 2});
        s.anzaufdeck = 1;
        s.anzaufgedeckt = 4;
        s.anzaufgedecktcompi = 2;
        s.anzzuege = 9;
        s.aufdeck[0][0] = 1;
        s.nextmakecompi = true;
        s.aufdeckold = 5;
        s.aufdeckoldx = 6;
        s.aufdeckoldy = 7;
    });

    t.game.setLevelsize(6);
    t.game.createlevel();

    for (const auto& entry : t.state().kene) {
        EXPECT_EQ(entry, game::TKenne{}) << "all 15 entries are cleared, not only the active ones";
    }
    EXPECT_EQ(t.state().anzaufdeck, 0);
    EXPECT_EQ(t.state().anzaufgedeckt, 0);
    EXPECT_EQ(t.state().anzaufgedecktcompi, 0);
    EXPECT_EQ(t.state().anzzuege, 0);
    EXPECT_EQ(t.state().aufdeck[0][0], 0);
    // Left alone: the computer still opens the new game, the old attempt is overwritten later.
    EXPECT_TRUE(t.state().nextmakecompi);
    EXPECT_EQ(t.state().aufdeckold, 5);
    EXPECT_EQ(t.state().aufdeckoldx, 6);
    EXPECT_EQ(t.state().aufdeckoldy, 7);
    EXPECT_EQ(t.state().anzkenne, 7);
    EXPECT_EQ(t.state().levelsize, 6);
    EXPECT_TRUE(t.host.log.empty()) << "a deal draws nothing; the caller repaints";
}

}  // namespace
