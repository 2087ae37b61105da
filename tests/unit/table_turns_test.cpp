// SPDX-License-Identifier: GPL-3.0-or-later
// Several people at one table: a pair keeps the turn, a miss passes it on, after the last
// person to the computer when it plays; no one turns a card in the pause after a miss; and
// the rules hold after every event of seeded games at full tables.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/game_rules.h"
#include "game/memory_game.h"
#include "game/pacing_player.h"
#include "support/recording_host.h"

namespace {

struct SeatCard {
    std::int32_t x;
    std::int32_t y;
};

// A game at a table of `people` on an 8 x 8 board whose pairs sit in vertical neighbours,
// noting whose turn each board it shows is.
class SeatHost : public testsupport::RecordingHost {
public:
    void repaintNow(const game::GameState& state) override {
        RecordingHost::repaintNow(state);
        computerShown = computerShown || state.turn == game::kComputerTurn;
    }
    bool computerShown = false;
};

struct SeatedGame {
    SeatHost host;
    game::MemoryGame game{host.random};
    game::PacingPlayer player{game, host, host.clock};

    SeatedGame(std::int32_t people, bool computer, unsigned seed) {
        host.opponent = computer;
        host.random.fallback.seed(seed);
        game.setStrength(5);
        game.setPeople(people);
        testsupport::arrangeColumnPairs(game, 8);
        player.Timer1.OnTimer = [this] { player.Timer1Timer(host.options()); };
    }
    const game::GameState& state() const { return game.state(); }

    std::vector<SeatCard> cards() const {
        std::vector<SeatCard> found;
        for (std::int32_t x = 0; x < 8; ++x) {
            for (std::int32_t y = 0; y < 8; ++y) {
                if (state().level[x][y] != 0) {
                    found.push_back({x, y});
                }
            }
        }
        return found;
    }
    // The first card on the board with its partner, or with a card of another pair.
    std::array<SeatCard, 2> twoCards(bool pair) const {
        const std::vector<SeatCard> all = cards();
        const std::int32_t first = state().level[all[0].x][all[0].y];
        for (std::size_t i = 1; i < all.size(); ++i) {
            if ((state().level[all[i].x][all[i].y] == first) == pair) {
                return {all[0], all[i]};
            }
        }
        ADD_FAILURE() << "no two such cards left";
        return {all[0], all[0]};
    }
    void turn(SeatCard card) { player.turnCard(card.x, card.y, host.options()); }
};

struct TurnCase {
    const char* name;
    std::int32_t people;
    bool computer;
    const char* events;  // p: the person at turn takes a pair; m: a miss, then the pause ends
    const char* turns;   // whose turn after each event, "c" after it where the computer played
    std::array<std::int32_t, game::kMaxPeople> pairsOf;
};
void PrintTo(const TurnCase& row, std::ostream* os) {
    *os << row.name;
}

class TableTurns : public testing::TestWithParam<TurnCase> {};

TEST_P(TableTurns, APairKeepsItAMissPassesIt) {
    const TurnCase& c = GetParam();
    for (const unsigned seed : {1u, 2u, 3u}) {
        SeatedGame t(c.people, c.computer, seed);
        std::string turns;
        for (const char* e = c.events; *e != 0; e += e[1] == 0 ? 1 : 2) {
            const auto cards = t.twoCards(*e == 'p');
            t.host.computerShown = false;
            t.turn(cards[0]);
            t.turn(cards[1]);
            if (*e == 'm') {
                // The pause: nobody turns a card, whoever presses.
                const game::GameState paused = t.state();
                EXPECT_FALSE(t.game.acceptsTurns());
                const auto another = t.twoCards(true);
                t.turn(another[0]);
                EXPECT_EQ(t.state().aufdeck, paused.aufdeck) << "a card turned in the pause";
                EXPECT_EQ(t.state().anzzuege, paused.anzzuege);
            }
            t.host.advance(1000);
            ASSERT_TRUE(t.game.acceptsTurns());
            turns += (turns.empty() ? "" : " ") + std::to_string(t.state().turn) +
                     (t.host.computerShown ? "c" : "");
            ASSERT_EQ(game::brokenRule(t.state(), true), "") << "seed " << seed;
        }
        EXPECT_EQ(turns, c.turns) << "seed " << seed;
        for (std::int32_t i = 0; i < c.people; ++i) {
            EXPECT_EQ(game::personPairs(t.state(), i), c.pairsOf[static_cast<std::size_t>(i)])
                << "person " << i << ", seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableTurns,
    testing::Values(
        TurnCase{"OnePersonAloneKeepsEveryTurn", 1, false, "m p m", "0 0 0", {1}},
        TurnCase{"OnePersonThenTheComputer", 1, true, "m p m", "0c 0 0c", {1}},
        TurnCase{"TwoPeopleTakeTurns", 2, false, "m m p m", "1 0 0 1", {1, 0}},
        TurnCase{"TwoPeopleThenTheComputer", 2, true, "m m m p", "1 0c 1 1", {0, 1}},
        TurnCase{"ThreePeopleInSeatOrder", 3, false, "m p m m", "1 1 2 0", {0, 1, 0}},
        TurnCase{"ThreePeopleThenTheComputer", 3, true, "m m m p", "1 2 0c 0", {1, 0, 0}},
        TurnCase{"FourPeopleRoundTheTable", 4, false, "m m m m p", "1 2 3 0 0", {1, 0, 0, 0}},
        TurnCase{
            "FourPeopleThenTheComputer", 4, true, "m p m m m m", "1 1 2 3 0c 1", {0, 1, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TableTurns, TheComputerSwitchedOnInThePauseAfterTheLastMissPlaysNext) {
    SeatedGame t(2, false, 7);
    for (int person = 0; person < 2; ++person) {
        const auto cards = t.twoCards(false);
        t.turn(cards[0]);
        t.turn(cards[1]);
        if (person == 1) {
            t.host.opponent = true;  // read when the pause ends, as the check mark stands then
        }
        t.host.advance(1000);
    }
    EXPECT_TRUE(t.host.computerShown);
    EXPECT_EQ(t.state().turn, 0);
}

TEST(TableTurns, ANewTableStartsWithTheFirstPersonAndEveryCountAtZero) {
    SeatedGame t(3, true, 5);
    const auto cards = t.twoCards(false);
    t.turn(cards[0]);
    t.turn(cards[1]);
    t.host.advance(1000);
    ASSERT_EQ(t.state().turn, 1);
    const auto more = t.twoCards(false);
    t.turn(more[0]);
    t.turn(more[1]);
    ASSERT_FALSE(t.game.acceptsTurns()) << "the pause after the second person's miss";
    t.game.setPeople(4);
    t.player.deal();
    EXPECT_TRUE(t.game.acceptsTurns());
    t.host.advance(1000);
    EXPECT_EQ(t.state().turn, 0) << "the pass that was due is dropped with the old table";
    EXPECT_EQ(t.state().people, 4);
    EXPECT_EQ(t.state().turn, 0);
    EXPECT_EQ(t.state().attemptsOf, (std::array<std::int32_t, game::kMaxPeople>{}));
    EXPECT_EQ(game::brokenRule(t.state(), true), "");
}

// A finished game reports each person's pairs, attempts and the time the board showed their
// turn, the computer's time last.
TEST(TableTurns, TheResultNamesEachPlayersPairsAttemptsAndTimeAtTheTable) {
    SeatHost host;
    host.opponent = true;
    game::MemoryGame game{host.random};
    game::PacingPlayer player{game, host, host.clock};
    player.Timer1.OnTimer = [&] { player.Timer1Timer(host.options()); };
    game.setStrength(15);
    game.setPeople(2);
    game.setLevelsize(4);
    player.deal();
    testsupport::arrangeColumnPairs(game, 4);
    // Person 0 thinks 3 s and misses (the pause is still theirs); person 1 takes a pair in 2 s
    // and misses; the computer, which saw every card of both misses, plays; then person 0
    // takes what is left.
    host.advance(3000);
    player.turnCard(0, 0, host.options());
    player.turnCard(1, 0, host.options());
    host.advance(1000);
    ASSERT_EQ(game.state().turn, 1);
    host.advance(2000);
    player.turnCard(2, 0, host.options());
    player.turnCard(2, 1, host.options());
    player.turnCard(0, 1, host.options());
    player.turnCard(1, 1, host.options());
    host.advance(1000);
    ASSERT_EQ(game.state().turn, 0);
    for (std::int32_t x = 0; x < 4 && host.results.empty(); ++x) {
        for (const std::int32_t row : {0, 2}) {
            if (host.results.empty() && game.state().level[x][row] != 0) {
                player.turnCard(x, row, host.options());
                player.turnCard(x, row + 1, host.options());
            }
        }
    }
    ASSERT_EQ(host.results.size(), 1u);
    const game::GameResult& r = host.results[0];
    EXPECT_EQ(r.people, 2);
    EXPECT_EQ(r.pairsOf[0] + r.pairsOf[1] + r.computerPairs, 8);
    EXPECT_EQ(r.attemptsOf[0] + r.attemptsOf[1], r.playerAttempts);
    EXPECT_EQ(r.tableMs[0], 3000 + 1000) << "thinking, then the pause after the miss";
    EXPECT_EQ(r.tableMs[1], 2000 + 1000);
    EXPECT_GT(r.tableMs[game::kMaxPeople], 0) << "the computer's own pauses";
    EXPECT_EQ(r.tableMs[0] + r.tableMs[1] + r.tableMs[2] + r.tableMs[3] + r.tableMs[4],
              host.clock.nowMs())
        << "every moment of the game goes to someone";
}

TEST(TableSoak, RulesHoldAfterEveryEventAtFullTables) {
    int finished = 0;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SeatedGame t(static_cast<std::int32_t>(seed % 4) + 1, seed % 2 == 0, seed);
        t.game.setLevelsize(4);  // small boards, so that many games end
        t.player.deal();
        std::mt19937 chooser(seed * 104729u);
        const auto pick = [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(chooser);
        };
        for (int event = 0; event < 1500; ++event) {
            const int what = pick(100);
            if (what < 75) {
                t.player.turnCard(pick(4), pick(4), t.host.options());
            } else if (what < 97) {
                t.host.advance(pick(3000));
            } else if (what < 98) {
                t.host.opponent = !t.host.opponent;
            } else if (what < 99) {
                t.game.setPeople(pick(game::kMaxPeople) + 1);
                t.player.deal();
            } else {
                t.player.showAllFaces();
            }
            ASSERT_EQ(game::brokenRule(t.state(), true), "") << "seed " << seed << ", " << event;
            ASSERT_TRUE(t.game.acceptsTurns() || t.player.Timer1.Enabled())
                << "the turn must pass when a pause ends; seed " << seed;
        }
        finished += static_cast<int>(t.host.results.size());
    }
    EXPECT_GT(finished, 20);
}

}  // namespace
