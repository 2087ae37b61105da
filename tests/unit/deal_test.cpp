// The deal: every pair twice inside the square, nothing outside, the game cleared.
#include <gtest/gtest.h>

#include <map>

#include "game/memory_game.h"
#include "support/recording_host.h"

namespace {

struct Table : testsupport::RecordedGame {
    Table() { game.anzkenne = 5; }
};

class DealBySize : public ::testing::TestWithParam<int> {};

TEST_P(DealBySize, EveryPairTwiceInsideTheSquareAndZeroOutside) {
    Table t;
    t.game.levelsize = 8;
    t.game.createlevel();  // a full board first, so a smaller deal must clear the rest
    const int s = GetParam();
    t.game.levelsize = s;
    t.game.createlevel();

    std::map<int, int> count;
    for (int x = 0; x < game::kMaxBoard; ++x) {
        for (int y = 0; y < game::kMaxBoard; ++y) {
            const int p = t.game.level[x][y];
            if (x < s && y < s) {
                ASSERT_GE(p, 1) << x << "," << y;
                ASSERT_LE(p, s * s / 2);
                ++count[p];
            } else {
                ASSERT_EQ(p, 0) << "outside the square at " << x << "," << y;
            }
            ASSERT_EQ(t.game.aufdeck[x][y], 0);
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
    t.game.levelsize = 4;
    // Pair 1: (2,3), then (2,3) again is taken so both are drawn anew: (0,1).
    // Pair 2 starts at (3,0); the rest comes from the seeded fallback.
    t.host.random.script = {2, 3, 2, 3, 0, 1, 3, 0};
    t.game.createlevel();
    EXPECT_EQ(t.game.level[2][3], 1);
    EXPECT_EQ(t.game.level[0][1], 1);
    EXPECT_EQ(t.game.level[3][0], 2);
}

TEST(Deal, ClearsTheGameButLeavesThePendingMoveAndTheOldAttempt) {
    Table t;
    testsupport::arrangeColumnPairs(t.game, 8);
    t.game.anzkenne = 7;
    t.game.kene.fill({3, 1, 2});
    t.game.anzaufdeck = 1;
    t.game.anzaufgedeckt = 4;
    t.game.anzaufgedecktcompi = 2;
    t.game.anzzuege = 9;
    t.game.aufdeck[0][0] = 1;
    t.game.nextmakecompi = true;
    t.game.aufdeckold = 5;
    t.game.aufdeckoldx = 6;
    t.game.aufdeckoldy = 7;

    t.game.levelsize = 6;
    t.game.createlevel();

    for (const auto& entry : t.game.kene) {
        EXPECT_EQ(entry, game::TKenne{}) << "all 15 entries are cleared, not only the active ones";
    }
    EXPECT_EQ(t.game.anzaufdeck, 0);
    EXPECT_EQ(t.game.anzaufgedeckt, 0);
    EXPECT_EQ(t.game.anzaufgedecktcompi, 0);
    EXPECT_EQ(t.game.anzzuege, 0);
    EXPECT_EQ(t.game.aufdeck[0][0], 0);
    // Left alone: the computer still opens the new game, the old attempt is overwritten later.
    EXPECT_TRUE(t.game.nextmakecompi);
    EXPECT_EQ(t.game.aufdeckold, 5);
    EXPECT_EQ(t.game.aufdeckoldx, 6);
    EXPECT_EQ(t.game.aufdeckoldy, 7);
    EXPECT_EQ(t.game.anzkenne, 7);
    EXPECT_EQ(t.game.levelsize, 6);
    EXPECT_TRUE(t.host.log.empty()) << "a deal draws nothing; the caller repaints";
}

}  // namespace
