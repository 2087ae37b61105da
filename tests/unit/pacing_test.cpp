// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Notes up to 5 cards. Each column holds its pairs one after the other, so on the 8 x 8 board
    // (0,0) is pair 1, (1,0) pair 5 and (2,0) pair 9.
    explicit Game(int size = 8) {
        arrange([size](game::GameState& s) {
            s.anzkenne = 5;
            testsupport::arrangeColumnPairs(s, size);
        });
    }
    // Empties the log as well, so every expectation covers only what happened since the last call.
    Log take() { return host.take(); }
    // The computer's move straight from the rules, as lines of its beats.
    Log computersMove() {
        // The computer's turn is taken only while this flag is set, so it is raised by hand in
        // place of a player's miss.
        arrange([](game::GameState& s) { s.nextmakecompi = true; });
        return testsupport::describe(game.computerzug(host.options()));
    }
};

TEST(Pacing, PlayersPairVanishesAtOnceAndTheCountFollowsWithTheTick) {
    Game g;
    g.turnCard(0, 0);
    g.turnCard(0, 1);
    EXPECT_EQ(g.take(), (Log{"paint up 0,0 | cards 64 | 0:0", "paint up 0,0 0,1 | cards 64 | 0:0",
                             "paint up | cards 62 | 0:0", "pause 1000"}));
    EXPECT_FALSE(g.state().nextmakecompi) << "the player goes on at once";
    // One short of the pause and then the last step, which pins the tick to exactly 1000.
    g.host.advance(999);
    EXPECT_TRUE(g.take().empty());
    g.host.advance(1);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 62 | 1:0"}));
    EXPECT_EQ(g.state().anzzuege, 1);
}

TEST(Pacing, MissShowsBothCardsForTheAPauseThenTheComputerMoves) {
    Game g;
    g.turnCard(0, 0);
    g.turnCard(1, 0);
    EXPECT_EQ(g.take(), (Log{"paint up 0,0 | cards 64 | 0:0", "paint up 0,0 1,0 | cards 64 | 0:0",
                             "pause 1000"}));
    // The flag goes up with the miss itself, not with the tick, and so keeps further presses out
    // during the pause.
    EXPECT_TRUE(g.state().nextmakecompi);

    g.host.random.script = {2, 0, 3, 0};  // the computer's first card (2,0), then (3,0) by chance
    g.host.advance(1000);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 64 | 0:0", "paint up 2,0 | cards 64 | 0:0",
                             "hold 1000", "paint up 2,0 3,0 | cards 64 | 0:0", "hold 1000",
                             "paint up | cards 64 | 0:0"}));
    EXPECT_FALSE(g.state().nextmakecompi);
    EXPECT_EQ(g.state().anzzuege, 1) << "the computer's attempts are not counted";
}

TEST(Pacing, SlowOptionIsReadWhenTheAttemptCompletes) {
    Game g;
    g.host.slow = true;
    g.turnCard(0, 0);
    g.turnCard(1, 0);
    EXPECT_EQ(g.take().back(), "pause 2500");
    g.host.slow = false;  // toggled during the pause: this pause stays long
    // Switched off during the pause too, but this option is read at the tick: the computer makes
    // no move and only the repaint follows.
    g.host.opponent = false;
    g.host.advance(2499);
    EXPECT_TRUE(g.take().empty());
    g.host.advance(1);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 64 | 0:0"}));
}

// The second pair comes 600 into the first pause and starts a new 1000. Nothing happens up to 1599
// from the first pair, and at 1600 a single tick shows both pairs at once, 2:0.
TEST(Pacing, AnotherAttemptBeforeThePauseEndsRestartsItWithOneTick) {
    Game g;
    g.turnCard(0, 0);
    g.turnCard(0, 1);
    g.host.advance(600);
    g.turnCard(1, 0);
    g.turnCard(1, 1);
    g.take();
    g.host.advance(999);
    EXPECT_TRUE(g.take().empty()) << "the first pause no longer ticks";
    g.host.advance(1);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 60 | 2:0"}));
    // Long enough for a leftover tick of the first pause to show itself.
    g.host.advance(5000);
    EXPECT_TRUE(g.take().empty());
}

TEST(Pacing, OpponentSwitchedOffStillNotesTheMissAndHandsBackAfterThePause) {
    Game g;
    g.host.opponent = false;
    g.turnCard(0, 0);
    g.turnCard(1, 0);
    EXPECT_TRUE(g.state().nextmakecompi) << "presses wait for the pause all the same";
    // An entry holds the pair, then x and y: pair 5 at (1,0). The order matters when memory is
    // short, since a later note can push out an earlier one.
    EXPECT_EQ(g.state().kene[0], (game::TKenne{5, 1, 0})) << "second card first";
    EXPECT_EQ(g.state().kene[1], (game::TKenne{1, 0, 0}));
    g.take();
    g.host.advance(1000);
    EXPECT_EQ(g.take(), (Log{"tick", "paint up | cards 64 | 0:0"}));
    EXPECT_FALSE(g.state().nextmakecompi);
}

TEST(Pacing, ComputerPlaysAgainAfterEachPairUntilItMisses) {
    Game g;
    g.turnCard(0, 0);
    g.turnCard(1, 0);  // memory: (1,0) pair 5, (0,0) pair 1
    g.take();
    // First cards (0,1) and (1,1) find their partners in memory; then (2,0) and (3,0) miss.
    g.host.random.script = {0, 1, 1, 1, 2, 0, 3, 0};
    // The one step runs the whole turn, because the holds between the computer's cards pass inside
    // the tick. Each pair found in memory uses up only two draws, the miss uses four.
    g.host.advance(1000);
    EXPECT_EQ(
        g.take(),
        (Log{"tick", "paint up | cards 64 | 0:0", "paint up 0,1 | cards 64 | 0:0", "hold 1000",
             "paint up 0,0 0,1 | cards 64 | 0:0", "hold 1000",
             "paint up | cards 62 | 0:0",  // the count follows with the next drawing
             "paint up 1,1 | cards 62 | 0:1", "hold 1000", "paint up 1,0 1,1 | cards 62 | 0:1",
             "hold 1000", "paint up | cards 60 | 0:1", "paint up 2,0 | cards 60 | 0:2", "hold 1000",
             "paint up 2,0 3,0 | cards 60 | 0:2", "hold 1000", "paint up | cards 60 | 0:2"}));
    EXPECT_FALSE(g.state().nextmakecompi);
}

TEST(Pacing, ComputerTakingTheLastPairEndsTheGameAndANewBoardIsDealt) {
    Game g(4);
    // Only pairs 1 (0,0)+(0,1) and 2 (0,2)+(0,3) are left.
    g.arrange([](game::GameState& s) {
        // Clears three columns of four cells, which is 6 of the 8 pairs and matches the count set
        // below.
        for (int x = 1; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                s.level[x][y] = 0;
            }
        }
        s.anzaufgedeckt = 6;
    });
    g.turnCard(0, 0);
    // A deliberate miss with one card of each pair left: the computer now knows (0,0) and (0,2).
    g.turnCard(0, 2);
    g.take();
    // Only first cards are scripted: (0,1) finds (0,0) in memory, and (0,3) finds (0,2).
    g.host.random.script = {0, 1, 0, 3};
    g.host.advance(1000);
    const Log log = g.take();
    // Only the end matters here: the count still behind at 6:1, the final 6:2, the result, and the
    // new board of 16 cards.
    const Log tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (Log{"paint up | cards 0 | 6:1", "paint up | cards 0 | 6:2",
                         "game over 6:2 in 1", "paint up | cards 16 | 0:0"}));
    EXPECT_FALSE(g.state().nextmakecompi);
    EXPECT_EQ(g.state().levelsize, 4);
    EXPECT_EQ(game::brokenRule(g.state(), true), "");
}

TEST(Pacing, PlayersLastPairShowsTheFinalCountsReportsAndDealsAnew) {
    Game g(4);
    g.arrange([](game::GameState& s) {
        testsupport::arrangeLastPair(s, 0);
        s.anzaufgedeckt = 5;
        s.anzaufgedecktcompi = 2;
        // The attempt that takes the last pair counts too, so the result says 12. The pause still
        // follows, after the new board has been shown.
        s.anzzuege = 11;
    });
    g.turnCard(0, 0);
    g.turnCard(0, 1);
    EXPECT_EQ(g.take(), (Log{"paint up 0,0 | cards 2 | 5:2", "paint up 0,0 0,1 | cards 2 | 5:2",
                             "paint up | cards 0 | 5:2", "paint up | cards 0 | 6:2",
                             "game over 6:2 in 12", "paint up | cards 16 | 0:0", "pause 1000"}));
    ASSERT_EQ(g.host.results.size(), 1u);
    EXPECT_TRUE(g.host.results[0].opponentOn);
    EXPECT_EQ(game::brokenRule(g.state(), true), "");
}

TEST(Pacing, BoardSizeChangedDuringThePauseLetsTheComputerOpenTheNewGame) {
    Game g;
    g.turnCard(0, 0);
    g.turnCard(1, 0);
    g.game.setLevelsize(4);
    g.game.createlevel();
    // Dealing anew does not take the computer's turn away, and the pause already running is not
    // cancelled. Its tick therefore falls on the new board.
    EXPECT_TRUE(g.state().nextmakecompi);
    g.take();
    g.host.advance(1000);
    const Log log = g.take();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "tick");
    EXPECT_EQ(log[1], "paint up | cards 16 | 0:0");
    EXPECT_EQ(log[3], "hold 1000") << "the computer moves on the new board";
    EXPECT_FALSE(g.state().nextmakecompi);
}

TEST(Pacing, ShowAllDuringThePauseHoldsAndTheTickComesAfterwards) {
    Game g;
    g.turnCard(0, 0);
    g.turnCard(1, 0);
    // The tick is due 500 from here, but the hold of 5000 lets that moment pass.
    g.host.advance(500);
    g.take();
    g.showAllFaces();
    EXPECT_EQ(g.take(),
              (Log{"paint up all | cards 64 | 0:0", "hold 5000", "paint up | cards 64 | 0:0"}));
    EXPECT_TRUE(g.state().nextmakecompi) << "nothing but the flags changed";
    g.host.random.script = {2, 0, 3, 0};
    // No further time is needed: the tick is overdue and comes at the first chance.
    g.host.advance(0);
    const Log after = g.take();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], "tick");
    EXPECT_FALSE(g.state().nextmakecompi);
}

TEST(Pacing, ShowAllDuringAHalfMadeAttemptKeepsItsFirstCardFaceUp) {
    Game g;
    g.turnCard(0, 0);
    g.take();
    g.showAllFaces();
    EXPECT_EQ(g.take(),
              (Log{"paint up all | cards 64 | 0:0", "hold 5000", "paint up 0,0 | cards 64 | 0:0"}));
    g.turnCard(0, 0);  // still face up, so it cannot complete its own attempt
    // Counts the cards now face up; the similar anzaufgedeckt below counts the player's pairs.
    EXPECT_EQ(g.state().anzaufdeck, 1);
    g.turnCard(0, 1);
    EXPECT_EQ(g.state().anzaufgedeckt, 1) << "the attempt completes as a pair";
    EXPECT_EQ(g.state().level[0][0], 0);
    EXPECT_EQ(g.state().level[0][1], 0);
}

TEST(Pacing, PressesOnEmptyOrFaceUpCellsChangeNothing) {
    Game g;
    g.arrange([](game::GameState& s) {
        // A full pair, since rows 2 and 3 belong together just as rows 0 and 1 do.
        s.level[3][3] = s.level[3][2] = 0;
        s.anzaufgedecktcompi = 1;  // the computer took that pair
    });
    g.turnCard(3, 3);
    g.turnCard(0, 0);
    g.turnCard(0, 0);
    // Three presses and one repaint: the empty cell and the second press on (0,0) show nothing. An
    // attempt counts only when its second card is up, so anzzuege stays 0.
    EXPECT_EQ(g.take(), (Log{"paint up 0,0 | cards 62 | 0:1"}));
    EXPECT_EQ(g.state().anzaufdeck, 1);
    EXPECT_EQ(g.state().anzzuege, 0);
}

// The memory is copied into the entries from the first one on. In each row the draws 0, 1 open
// (0,1), and any further draws serve a second card found by chance.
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
    g.arrange([&c](game::GameState& s) {
        s.anzkenne = c.strength;
        for (std::size_t k = 0; k < c.memory.size(); ++k) {
            s.kene[k] = c.memory[k];
        }
    });
    g.host.random.script = c.draws;
    const Log beats = g.computersMove();
    // Stops the test before beats[1] is read from too short a list.
    ASSERT_GE(beats.size(), 2u);
    const std::string second = std::to_string(c.secondX) + "," + std::to_string(c.secondY);
    // The second beat names both open cards, so the expected one is searched for within the line.
    EXPECT_NE(beats[1].find(second), std::string::npos) << beats[1];
}

// With strength 1 the partner in the second entry is not looked at, and chance gives (5,5). In the
// last row the first chance draw hits (0,1), the card already open, so it is drawn again and
// becomes (6,6).
INSTANTIATE_TEST_SUITE_P(
    Memory, ComputerLookup,
    ::testing::Values(
        // First card (0,1) is pair 1, whose partner is (0,0); (2,0) holds pair 9.
        LookupCase{"PartnerFromMemory", 5, {{9, 2, 0}, {1, 0, 0}}, {0, 1}, 0, 0},
        LookupCase{"EntryForTheFirstCardIsSkipped", 5, {{1, 0, 1}, {1, 0, 0}}, {0, 1}, 0, 0},
        LookupCase{"PartnerBeyondStrengthIsUnused", 1, {{9, 2, 0}, {1, 0, 0}}, {0, 1, 5, 5}, 5, 5},
        LookupCase{"NoPartnerKnownMeansChance", 5, {}, {0, 1, 0, 1, 6, 6}, 6, 6}),
    [](const auto& row) { return std::string(row.param.name); });

// (3,0) is noted first and then overwritten by (2,0), as there is room for one card only. What
// stays is pair 9 at (2,0).
TEST(ComputerMiss, NotesSecondThenFirstSoStrengthOneHoldsTheFirstCard) {
    Game g;
    g.arrange([](game::GameState& s) { s.anzkenne = 1; });
    g.host.random.script = {2, 0, 3, 0};
    g.computersMove();
    EXPECT_EQ(g.state().kene[0], (game::TKenne{9, 2, 0}));
}

// The flag has to fall even without a move, or the player's presses would stay blocked.
TEST(ComputerMove, SwitchedOffTurnsNothingAndOnlyClearsTheFlag) {
    Game g;
    g.host.opponent = false;
    EXPECT_TRUE(g.computersMove().empty());
    EXPECT_FALSE(g.state().nextmakecompi);
}

}  // namespace
