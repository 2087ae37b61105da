// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that hold between events, and the game checking them itself: each broken rule is
// named, and a move that leaves one broken throws.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/game_rules.h"
#include "support/recording_host.h"

namespace {

// Damages a sound board in one way per table row and expects game::brokenRule to name that damage,
// or to return an empty string where the state is allowed. Two further tests play real moves: one
// shows that a move on a miscounted board throws the same text, the other lets a timer tick arrive
// inside the game-over callback. The table works on a bare GameState, while the other two go
// through the game and its player.
struct RuleCase {
    const char* name;
    std::function<void(game::GameState&)> breakIt;
    // Passed on to brokenRule: one face-up card with no attempt under way is reported when this is
    // true and accepted when it is false.
    bool atRest;
    const char* broken;  // "" when nothing is
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const RuleCase& row, std::ostream* os) {
    *os << row.name;
}

// An 8 x 8 board whose pair partners are vertical neighbours: (x, 0) pairs with (x, 1).
game::GameState columnPairs() {
    game::GameState state;
    testsupport::arrangeColumnPairs(state, 8);
    // The strength must be in range here, or rows that expect no broken rule would fail on it; a
    // strength of 0 is reported.
    state.anzkenne = 5;
    return state;
}

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, NameTheFirstBrokenOne) {
    game::GameState state = columnPairs();
    GetParam().breakIt(state);
    EXPECT_EQ(game::brokenRule(state, GetParam().atRest), GetParam().broken);
}

// Rows change as little as they can, so that the expected rule is the one reported. Writing 1 to
// level[3][0], for example, adds a third card to pair 1, and the message names that pair and its
// count.
INSTANTIATE_TEST_SUITE_P(
    Table, Rules,
    testing::Values(RuleCase{"a_fresh_board_keeps_them", [](game::GameState&) {}, true, ""},
                    RuleCase{"a_taken_pair_that_is_counted",
                             [](game::GameState& s) {
                                 // Clearing both cells takes one whole pair off the board, and the
                                 // computer's count of 1 accounts for it. The next row leaves the
                                 // count out and breaks the sum.
                                 s.level[2][0] = s.level[2][1] = 0;
                                 s.anzaufgedecktcompi = 1;
                             },
                             true, ""},
                    RuleCase{"a_taken_pair_nobody_counted",
                             [](game::GameState& s) { s.level[2][0] = s.level[2][1] = 0; }, true,
                             "counts do not add up"},
                    RuleCase{"a_pair_three_times", [](game::GameState& s) { s.level[3][0] = 1; },
                             true, "pair 1 on the board 3 times"},
                    RuleCase{"a_card_outside_a_smaller_board",
                             [](game::GameState& s) {
                                 // With a 4 x 4 board in use, valid indices end at 3, so the card
                                 // at (5, 5) lies outside it.
                                 testsupport::arrangeColumnPairs(s, 4);
                                 s.level[5][5] = 1;
                             },
                             true, "cell outside the board in use"},
                    RuleCase{"a_face_up_card_between_events",
                             [](game::GameState& s) { s.aufdeck[4][4] = 1; }, true,
                             "face-up flags left: 1"},
                    RuleCase{"face_up_cards_during_a_hold",
                             [](game::GameState& s) { s.aufdeck[4][4] = 1; }, false, ""},
                    RuleCase{"a_half_made_attempt_whose_card_is_down",
                             [](game::GameState& s) {
                                 s.anzaufdeck = 1;
                                 s.aufdeckold = 1;
                                 s.aufdeck[0][1] = 1;  // the wrong card is up
                             },
                             false, "first card of the attempt is not face up"},
                    RuleCase{"a_strength_of_zero", [](game::GameState& s) { s.anzkenne = 0; }, true,
                             "strength out of range"},
                    RuleCase{"a_memory_entry_with_the_wrong_pair",
                             [](game::GameState& s) {
                                 s.kene[0] = {7, 0, 0};
                             },
                             true, "memory entry names a wrong pair"},
                    RuleCase{"a_board_size_the_menu_cannot_set",
                             [](game::GameState& s) { s.levelsize = 5; }, true, "board size 5"}),
    [](const auto& row) { return std::string(row.param.name); });

// The damage is done before the try block, so the exception has to come from turnCard, although
// the card it turns is not of the missing pair.
TEST(GameChecksItsRules, AMoveThatLeavesARuleBrokenThrowsAndNamesIt) {
    testsupport::RecordedGame g;
    g.arrange([](game::GameState& s) {
        testsupport::arrangeColumnPairs(s, 8);
        s.anzkenne = 5;
        s.level[2][0] = s.level[2][1] = 0;  // a pair gone that nobody counted
    });
    try {
        g.turnCard(0, 0);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below does not see it.
        FAIL() << "no rule was found broken";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "game rule broken: counts do not add up");
    }
}

// The result box runs an event loop, so the pause timer of the attempt before may tick while the
// last pair's attempt is still being finished: the game is at rest then, with its final counts.
TEST(GameChecksItsRules, ATickWhileTheResultIsShownFindsTheGameAtRest) {
    // The tick is a std::function set later because the player it calls can only be built once
    // this host exists. It must be set before the last pair is found: calling an empty one throws.
    struct TickDuringResult : testsupport::RecordingHost {
        std::function<void()> tick;
        void gameOver(const game::GameResult& result) override {
            // Record the result first, so it is already stored when the tick runs.
            RecordingHost::gameOver(result);
            tick();
        }
    } host;
    game::MemoryGame game{host.random};
    game::PacingPlayer player{game, host, host.clock};
    host.tick = [&] { player.Timer1Timer(host.options()); };
    testsupport::arrangeColumnPairs(game, 4);
    game.setStrength(5);
    // Four columns with two vertical pairs each make 8 pairs, which clears all 16 cards; the last
    // attempt is (3, 2) with (3, 3).
    for (std::int32_t x = 0; x < 4; ++x) {
        for (std::int32_t y = 0; y < 4; y += 2) {
            player.turnCard(x, y, host.options());
            // The second card of the last pair ends the game, so the tick runs inside this call
            // and a rule found broken there would surface here as an exception.
            ASSERT_NO_THROW(player.turnCard(x, y + 1, host.options()))
                << "pair at " << x << "," << y;
        }
    }
    // A second entry would mean that the tick had ended the same game again.
    EXPECT_EQ(host.results.size(), 1u);
}

}  // namespace
