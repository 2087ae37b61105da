// SPDX-License-Identifier: GPL-3.0-or-later
// The rules alone: a state and the draws in, the beats out (what is shown, for how long, the
// pause and the result), with no window, host or clock.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/memory_game.h"
#include "support/recording_host.h"
#include "support/scripted_random.h"

namespace {

using Lines = std::vector<std::string>;
using Move = std::function<game::Beats(game::MemoryGame&)>;

// One row of the table. The fixture's 8 x 8 start state is changed by arrange, draws feeds the
// scripted random source, and before brings the game to the point where move is tested. Only the
// beats of move are compared.
struct MoveCase {
    const char* name;
    std::function<void(game::GameState&)> arrange;  // on column pairs: (x, 0) with (x, 1)
    std::deque<std::int32_t> draws;
    game::Options options;
    std::vector<Move> before;  // moves made first, their beats not looked at
    Move move;
    Lines beats;
};
void PrintTo(const MoveCase& row, std::ostream* os) {
    *os << row.name;
}

constexpr game::Options kDefault{};
// A miss under this option waits 2500 instead of the 1000 seen with kDefault.
constexpr game::Options kSlow{.opponentOn = true, .slowTurnBack = true};
constexpr game::Options kAlone{.opponentOn = false, .slowTurnBack = false};

// The arguments are captured by value, so a Move can sit in the static table and run later on a
// game that does not exist yet. The options are bound here, per move.
Move turn(std::int32_t x, std::int32_t y, game::Options options = kDefault) {
    return [=](game::MemoryGame& g) { return g.turnCard(x, y, options); };
}
Move tick(game::Options options = kDefault) {
    return [=](game::MemoryGame& g) { return g.Timer1Timer(options); };
}
// Asks for the computer's turn without a tick, so its beats lack the plain board that a tick shows
// first.
Move computer(game::Options options = kDefault) {
    return [=](game::MemoryGame& g) { return g.computerzug(options); };
}
// The cards that were up before come back after the 5000, so a half-made attempt survives it.
const Move kShowAll = [](game::MemoryGame& g) { return g.showAllFaces(); };
const Move kNextGame = [](game::MemoryGame& g) { return g.nextGame(); };

void nothing(game::GameState&) {}
// The flag a tick goes by: without it the tick only repaints the board, with it the computer's
// beats follow in the same result.
void computerIsDue(game::GameState& s) {
    s.nextmakecompi = true;
}
// A 4 x 4 board where only pair 1, (0,0) and (0,1), is left: 5 pairs the player's, 2 the
// computer's.
void lastPairLeft(game::GameState& s) {
    testsupport::arrangeLastPair(s, 0);
    // 5 + 2 = 7 of the 8 pairs on 16 cells are taken, which agrees with the single pair still on
    // the board.
    s.anzaufgedeckt = 5;
    s.anzaufgedecktcompi = 2;
}

class Moves : public testing::TestWithParam<MoveCase> {};

TEST_P(Moves, ReturnWhatIsShownAndHowLong) {
    const MoveCase& c = GetParam();
    game::GameState start;
    testsupport::arrangeColumnPairs(start, 8);
    // Set before arrange, so that a row can still choose another strength.
    start.anzkenne = 5;
    c.arrange(start);
    testsupport::ScriptedRandom random{99};
    // The script has to be in place before the first move, since the earlier moves draw from the
    // same source. A row without a script may still deal a board, because its beats show only the
    // card count and the score, not where the cards lie.
    random.script = c.draws;
    game::MemoryGame game{random};
    game.resume(start);
    for (const Move& move : c.before) {
        move(game);
    }
    // A line reads as the cells face up, the cards left, then player:computer, with "for" where
    // the beat is held.
    EXPECT_EQ(testsupport::describe(c.move(game)), c.beats);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Moves,
    testing::Values(
        MoveCase{"first_card_shows_at_once",
                 nothing,
                 {},
                 kDefault,
                 {},
                 turn(0, 0),
                 Lines{"up 0,0 | cards 64 | 0:0"}},
        MoveCase{
            "face_up_card_turns_nothing", nothing, {}, kDefault, {turn(0, 0)}, turn(0, 0), Lines{}},
        MoveCase{"empty_cell_turns_nothing",
                 [](game::GameState& s) {
                     s.level[3][0] = s.level[3][1] = 0;
                     // Counts the emptied pair as the player's, so pairs taken and pairs left
                     // still add up to 32.
                     s.anzaufgedeckt = 1;
                 },
                 {},
                 kDefault,
                 {},
                 turn(3, 0),
                 Lines{}},
        MoveCase{"pair_vanishes_count_follows_later",
                 nothing,
                 {},
                 kDefault,
                 {turn(0, 0)},
                 turn(0, 1),
                 Lines{"up 0,0 0,1 | cards 64 | 0:0", "up | cards 62 | 0:0", "pause 1000"}},
        MoveCase{"miss_stays_up_for_the_slow_pause",
                 nothing,
                 {},
                 kSlow,
                 {turn(0, 0)},
                 turn(1, 0, kSlow),
                 Lines{"up 0,0 1,0 | cards 64 | 0:0", "pause 2500"}},
        MoveCase{"players_last_pair_ends_the_game",
                 lastPairLeft,
                 {},
                 kDefault,
                 {turn(0, 0)},
                 turn(0, 1),
                 Lines{"up 0,0 0,1 | cards 2 | 5:2", "up | cards 0 | 5:2", "up | cards 0 | 6:2",
                       "game over 6:2 in 1", "pause 1000"}},
        MoveCase{"tick_then_the_computer_misses",
                 computerIsDue,
                 {2, 0, 3, 0},
                 kDefault,
                 {},
                 tick(),
                 Lines{"up | cards 64 | 0:0", "up 2,0 | cards 64 | 0:0 for 1000",
                       "up 2,0 3,0 | cards 64 | 0:0 for 1000", "up | cards 64 | 0:0"}},
        MoveCase{"tick_with_nothing_due_only_shows",
                 nothing,
                 {},
                 kDefault,
                 {},
                 tick(),
                 Lines{"up | cards 64 | 0:0"}},
        MoveCase{
            "computer_off_shows_nothing", computerIsDue, {}, kAlone, {}, computer(kAlone), Lines{}},
        MoveCase{"computer_plays_on_until_a_miss",
                 [](game::GameState& s) {
                     computerIsDue(s);
                     // Pair 1 is known at (0,0). The draws 0, 1 open (0,1), and its partner comes
                     // from memory without a draw. The remaining draws 2, 0 and 3, 0 are then the
                     // two cards of the miss that ends the turn.
                     s.kene[0] = {1, 0, 0};
                 },
                 {0, 1, 2, 0, 3, 0},
                 kDefault,
                 {},
                 computer(),
                 Lines{"up 0,1 | cards 64 | 0:0 for 1000", "up 0,0 0,1 | cards 64 | 0:0 for 1000",
                       "up | cards 62 | 0:0", "up 2,0 | cards 62 | 0:1 for 1000",
                       "up 2,0 3,0 | cards 62 | 0:1 for 1000", "up | cards 62 | 0:1"}},
        MoveCase{"computers_last_pair_ends_the_game",
                 [](game::GameState& s) {
                     lastPairLeft(s);
                     // The draws open (0,0) and then (0,1), the last pair. The result says "in 0"
                     // because the computer's attempts do not count as moves.
                     computerIsDue(s);
                 },
                 {0, 0, 0, 1},
                 kDefault,
                 {},
                 computer(),
                 Lines{"up 0,0 | cards 2 | 5:2 for 1000", "up 0,0 0,1 | cards 2 | 5:2 for 1000",
                       "up | cards 0 | 5:2", "up | cards 0 | 5:3", "game over 5:3 in 0"}},
        MoveCase{"show_all_keeps_the_half_attempt",
                 nothing,
                 {},
                 kDefault,
                 {turn(0, 0)},
                 kShowAll,
                 Lines{"up all | cards 64 | 0:0 for 5000", "up 0,0 | cards 64 | 0:0"}},
        MoveCase{"next_game_deals_the_same_size",
                 lastPairLeft,
                 {},
                 kDefault,
                 {turn(0, 0), turn(0, 1)},
                 kNextGame,
                 Lines{"up | cards 16 | 0:0"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
