// The pacing of a game as the player sees it: what each repaint shows and how long it stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_rules.h"
#include "game/memory_game.h"
#include "support/recording_host.h"

namespace {

using Log = std::vector<std::string>;

// An 8 x 8 board whose pair partners are vertical neighbours: (x, 0) pairs with (x, 1).
struct Game : testsupport::RecordedGame {
    explicit Game(int size = 8) {
        game.anzkenne = 5;
        testsupport::arrangeColumnPairs(game, size);
    }
    Log take() { return host.take(); }
};

TEST(Pacing, PlayersPairVanishesAtOnceAndTheCountFollowsWithTheTick) {
    Game g;
    g.game.turnCard(0, 0);
    g.game.turnCard(0, 1);
    EXPECT_EQ(g.take(), (Log{"paint up 0,0 | cards 64 | 0:0", "paint up 0,0 0,1 | cards 64 | 0:0",
                             "paint up | cards 62 | 0:0", "pause 1000"}));
    EXPECT_FALSE(g.game.nextmakecompi) << "the player goes on at once";
    g.host.advance(999);
    EXPECT_TRUE(g.take().empty());
    g.host.advance(1);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 62 | 1:0"}));
    EXPECT_EQ(g.game.anzzuege, 1);
}

TEST(Pacing, MissShowsBothCardsForTheAPauseThenTheComputerMoves) {
    Game g;
    g.game.turnCard(0, 0);
    g.game.turnCard(1, 0);
    EXPECT_EQ(g.take(), (Log{"paint up 0,0 | cards 64 | 0:0", "paint up 0,0 1,0 | cards 64 | 0:0",
                             "pause 1000"}));
    EXPECT_TRUE(g.game.nextmakecompi);

    g.host.random.script = {2, 0, 3, 0};  // the computer's first card (2,0), then (3,0) by chance
    g.host.advance(1000);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 64 | 0:0", "paint up 2,0 | cards 64 | 0:0",
                             "hold 1000", "paint up 2,0 3,0 | cards 64 | 0:0", "hold 1000",
                             "paint up | cards 64 | 0:0"}));
    EXPECT_FALSE(g.game.nextmakecompi);
    EXPECT_EQ(g.game.anzzuege, 1) << "the computer's attempts are not counted";
}

TEST(Pacing, SlowOptionIsReadWhenTheAttemptCompletes) {
    Game g;
    g.host.slow = true;
    g.game.turnCard(0, 0);
    g.game.turnCard(1, 0);
    EXPECT_EQ(g.take().back(), "pause 2500");
    g.host.slow = false;  // toggled during the pause: this pause stays long
    g.host.opponent = false;
    g.host.advance(2499);
    EXPECT_TRUE(g.take().empty());
    g.host.advance(1);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 64 | 0:0"}));
}

TEST(Pacing, AnotherAttemptBeforeThePauseEndsRestartsItWithOneTick) {
    Game g;
    g.game.turnCard(0, 0);
    g.game.turnCard(0, 1);
    g.host.advance(600);
    g.game.turnCard(1, 0);
    g.game.turnCard(1, 1);
    g.take();
    g.host.advance(999);
    EXPECT_TRUE(g.take().empty()) << "the first pause no longer ticks";
    g.host.advance(1);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 60 | 2:0"}));
    g.host.advance(5000);
    EXPECT_TRUE(g.take().empty());
}

TEST(Pacing, OpponentSwitchedOffStillNotesTheMissAndHandsBackAfterThePause) {
    Game g;
    g.host.opponent = false;
    g.game.turnCard(0, 0);
    g.game.turnCard(1, 0);
    EXPECT_TRUE(g.game.nextmakecompi) << "presses wait for the pause all the same";
    EXPECT_EQ(g.game.kene[0], (game::TKenne{5, 1, 0})) << "second card first";
    EXPECT_EQ(g.game.kene[1], (game::TKenne{1, 0, 0}));
    g.take();
    g.host.advance(1000);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 64 | 0:0"}));
    EXPECT_FALSE(g.game.nextmakecompi);
}

TEST(Pacing, ComputerPlaysAgainAfterEachPairUntilItMisses) {
    Game g;
    g.game.turnCard(0, 0);
    g.game.turnCard(1, 0);  // memory: (1,0) pair 5, (0,0) pair 1
    g.take();
    // First cards (0,1) and (1,1) find their partners in memory; then (2,0) and (3,0) miss.
    g.host.random.script = {0, 1, 1, 1, 2, 0, 3, 0};
    g.host.advance(1000);
    EXPECT_EQ(
        g.take(),
        (Log{"tick", "paint up | cards 64 | 0:0", "paint up 0,1 | cards 64 | 0:0", "hold 1000",
             "paint up 0,0 0,1 | cards 64 | 0:0", "hold 1000",
             "paint up | cards 62 | 0:0",  // the count follows with the next drawing
             "paint up 1,1 | cards 62 | 0:1", "hold 1000", "paint up 1,0 1,1 | cards 62 | 0:1",
             "hold 1000", "paint up | cards 60 | 0:1", "paint up 2,0 | cards 60 | 0:2", "hold 1000",
             "paint up 2,0 3,0 | cards 60 | 0:2", "hold 1000", "paint up | cards 60 | 0:2"}));
    EXPECT_FALSE(g.game.nextmakecompi);
}

TEST(Pacing, ComputerTakingTheLastPairEndsTheGameAndANewBoardIsDealt) {
    Game g(4);
    // Only pairs 1 (0,0)+(0,1) and 2 (0,2)+(0,3) are left.
    for (int x = 1; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            g.game.level[x][y] = 0;
        }
    }
    g.game.anzaufgedeckt = 6;
    g.game.turnCard(0, 0);
    g.game.turnCard(0, 2);
    g.take();
    g.host.random.script = {0, 1, 0, 3};
    g.host.advance(1000);
    const Log log = g.take();
    const Log tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (Log{"paint up | cards 0 | 6:1", "paint up | cards 0 | 6:2",
                         "game over 6:2 in 1", "paint up | cards 16 | 0:0"}));
    EXPECT_FALSE(g.game.nextmakecompi);
    EXPECT_EQ(g.game.levelsize, 4);
    EXPECT_EQ(game::brokenRule(g.game, true), "");
}

TEST(Pacing, PlayersLastPairShowsTheFinalCountsReportsAndDealsAnew) {
    Game g(4);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            g.game.level[x][y] = x == 0 && y < 2 ? 1 : 0;
        }
    }
    g.game.anzaufgedeckt = 5;
    g.game.anzaufgedecktcompi = 2;
    g.game.anzzuege = 11;
    g.game.turnCard(0, 0);
    g.game.turnCard(0, 1);
    EXPECT_EQ(g.take(), (Log{"paint up 0,0 | cards 2 | 5:2", "paint up 0,0 0,1 | cards 2 | 5:2",
                             "paint up | cards 0 | 5:2", "paint up | cards 0 | 6:2",
                             "game over 6:2 in 12", "paint up | cards 16 | 0:0", "pause 1000"}));
    ASSERT_EQ(g.host.results.size(), 1u);
    EXPECT_TRUE(g.host.results[0].opponentOn);
    EXPECT_EQ(game::brokenRule(g.game, true), "");
}

TEST(Pacing, BoardSizeChangedDuringThePauseLetsTheComputerOpenTheNewGame) {
    Game g;
    g.game.turnCard(0, 0);
    g.game.turnCard(1, 0);
    g.game.levelsize = 4;
    g.game.createlevel();
    EXPECT_TRUE(g.game.nextmakecompi);
    g.take();
    g.host.advance(1000);
    const Log log = g.take();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "tick");
    EXPECT_EQ(log[1], "paint up | cards 16 | 0:0");
    EXPECT_EQ(log[3], "hold 1000") << "the computer moves on the new board";
    EXPECT_FALSE(g.game.nextmakecompi);
}

TEST(Pacing, ShowAllDuringThePauseHoldsAndTheTickComesAfterwards) {
    Game g;
    g.game.turnCard(0, 0);
    g.game.turnCard(1, 0);
    g.host.advance(500);
    g.take();
    g.game.showAllFaces();
    EXPECT_EQ(g.take(),
              (Log{"paint up all | cards 64 | 0:0", "hold 5000", "paint up | cards 64 | 0:0"}));
    EXPECT_TRUE(g.game.nextmakecompi) << "nothing but the flags changed";
    g.host.random.script = {2, 0, 3, 0};
    g.host.advance(0);
    const Log after = g.take();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], "tick");
    EXPECT_FALSE(g.game.nextmakecompi);
}

TEST(Pacing, ShowAllDuringAHalfMadeAttemptKeepsItsFirstCardFaceUp) {
    Game g;
    g.game.turnCard(0, 0);
    g.take();
    g.game.showAllFaces();
    EXPECT_EQ(g.take(),
              (Log{"paint up all | cards 64 | 0:0", "hold 5000", "paint up 0,0 | cards 64 | 0:0"}));
    g.game.turnCard(0, 0);  // still face up, so it cannot complete its own attempt
    EXPECT_EQ(g.game.anzaufdeck, 1);
    g.game.turnCard(0, 1);
    EXPECT_EQ(g.game.anzaufgedeckt, 1) << "the attempt completes as a pair";
    EXPECT_EQ(g.game.level[0][0], 0);
    EXPECT_EQ(g.game.level[0][1], 0);
}

TEST(Pacing, PressesOnEmptyOrFaceUpCellsChangeNothing) {
    Game g;
    g.game.level[3][3] = g.game.level[3][2] = 0;
    g.game.anzaufgedecktcompi = 1;  // the computer took that pair
    g.game.turnCard(3, 3);
    g.game.turnCard(0, 0);
    g.game.turnCard(0, 0);
    EXPECT_EQ(g.take(), (Log{"paint up 0,0 | cards 62 | 0:1"}));
    EXPECT_EQ(g.game.anzaufdeck, 1);
    EXPECT_EQ(g.game.anzzuege, 0);
}

struct LookupCase {
    const char* name;
    int strength;
    std::vector<game::TKenne> memory;
    std::deque<std::int32_t> draws;
    int secondX, secondY;
};

class ComputerLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ComputerLookup, ChoosesTheSecondCard) {
    const LookupCase& c = GetParam();
    Game g;
    g.game.anzkenne = c.strength;
    for (std::size_t k = 0; k < c.memory.size(); ++k) {
        g.game.kene[k] = c.memory[k];
    }
    g.host.random.script = c.draws;
    g.game.nextmakecompi = true;
    g.game.computerzug();
    const Log log = g.take();
    ASSERT_GE(log.size(), 3u);
    const std::string second = std::to_string(c.secondX) + "," + std::to_string(c.secondY);
    EXPECT_NE(log[2].find(second), std::string::npos) << log[2];
}

INSTANTIATE_TEST_SUITE_P(
    Memory, ComputerLookup,
    ::testing::Values(
        // First card (0,1) is pair 1, whose partner is (0,0); (2,0) holds pair 9.
        LookupCase{"PartnerFromMemory", 5, {{9, 2, 0}, {1, 0, 0}}, {0, 1}, 0, 0},
        LookupCase{
            "EntryNamingTheFirstCardsOwnCellIsPassedOver", 5, {{1, 0, 1}, {1, 0, 0}}, {0, 1}, 0, 0},
        LookupCase{
            "PartnerBeyondTheStrengthIsNotUsed", 1, {{9, 2, 0}, {1, 0, 0}}, {0, 1, 5, 5}, 5, 5},
        LookupCase{"NoPartnerKnownMeansChance", 5, {}, {0, 1, 0, 1, 6, 6}, 6, 6}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ComputerMiss, NotesSecondThenFirstSoStrengthOneHoldsTheFirstCard) {
    Game g;
    g.game.anzkenne = 1;
    g.host.random.script = {2, 0, 3, 0};
    g.game.nextmakecompi = true;
    g.game.computerzug();
    EXPECT_EQ(g.game.kene[0], (game::TKenne{9, 2, 0}));
}

TEST(ComputerMove, SwitchedOffTurnsNothingAndOnlyClearsTheFlag) {
    Game g;
    g.host.opponent = false;
    g.game.nextmakecompi = true;
    g.game.computerzug();
    EXPECT_TRUE(g.take().empty());
    EXPECT_FALSE(g.game.nextmakecompi);
}

}  // namespace
