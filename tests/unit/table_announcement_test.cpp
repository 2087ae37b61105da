// SPDX-License-Identifier: GPL-3.0-or-later
// The score column and what a screen reader hears when several people play: every player's
// line, the one at turn marked, and each person named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/recording_host.h"
#include "view/board_announcement.h"
#include "view/score_lines.h"

namespace {

using Said = std::vector<std::string>;

// Flattens the score lines to plain text for comparison; the "> " stands for the atTurn flag and
// is added here, not by the view.
std::vector<std::string> linesShown(const game::GameState& state, const view::PlayerNames& names) {
    std::vector<std::string> shown;
    for (const view::ScoreLine& line : view::scoreLines(state, names)) {
        shown.push_back((line.atTurn ? "> " : "") + line.text);
    }
    return shown;
}

struct ScoreCase {
    const char* name;
    std::int32_t people;
    std::int32_t turn;
    std::vector<std::string> lines;
};
void PrintTo(const ScoreCase& row, std::ostream* os) {
    *os << row.name;
}

class ScoreColumn : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreColumn, MarksWhoseTurnItIs) {
    game::GameState s;
    s.people = GetParam().people;
    s.turn = GetParam().turn;
    // The total of 3 is the sum of pairsOf, 2 + 0 + 1 + 0, yet differs from the first person's 2.
    // So the one-person rows show that "Sie" gets the total, and the others that named people get
    // their own count.
    s.anzaufgedeckt = 3;
    s.anzaufgedecktcompi = 4;
    s.pairsOf = {2, 0, 1, 0};
    EXPECT_EQ(linesShown(s, {"Anna", "Bert"}), GetParam().lines);
    EXPECT_EQ(view::marksTurn(s), GetParam().people > 1);
}

// Only two names are passed in, so the third seat falls back to its number counted from 1,
// "Spieler 3". Turns count from 0: turn 1 marks Bert.
INSTANTIATE_TEST_SUITE_P(
    Tables, ScoreColumn,
    testing::Values(ScoreCase{"OnePersonKeepsTheTwoLinesExactly",
                              1,
                              0,
                              {"Aufgedecke Paare Sie:3", "Aufgedecke Paare Computer:4"}},
                    ScoreCase{"OnePersonUnmarkedInTheComputersMove",
                              1,
                              game::kComputerTurn,
                              {"Aufgedecke Paare Sie:3", "Aufgedecke Paare Computer:4"}},
                    ScoreCase{"ThreePeopleTheSecondAtTurn",
                              3,
                              1,
                              {"Aufgedecke Paare Anna:2", "> Aufgedecke Paare Bert:0",
                               "Aufgedecke Paare Spieler 3:1", "Aufgedecke Paare Computer:4"}},
                    ScoreCase{"TheComputersMoveIsMarkedOnItsLine",
                              2,
                              game::kComputerTurn,
                              {"Aufgedecke Paare Anna:2", "Aufgedecke Paare Bert:0",
                               "> Aufgedecke Paare Computer:4"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Announces each board as the window does, at a table of Anna and Bert with the computer.
class SeatedAnnouncer : public testsupport::RecordingHost {
public:
    void repaintNow(const game::GameState& state) override {
        RecordingHost::repaintNow(state);
        const view::ShownBoard now{state, opponent};
        // The sentences come from comparing the board last shown with the new one, so shown must
        // be replaced only after this loop.
        for (const QString& sentence : view::announceChange(shown, now, names, {"Anna", "Bert"})) {
            heard.push_back(sentence.toStdString());
        }
        shown = now;
    }
    // Empties the list as it returns it, so the next call holds just what was said since; the test
    // also calls it to discard sentences.
    Said take() { return std::exchange(heard, {}); }

    view::PictureNames names;
    // Still default-constructed at the first repaint, which is why that one is announced as a new
    // game.
    view::ShownBoard shown;
    Said heard;
};

// Plays one round by hand: Anna misses, Bert takes a pair and keeps the turn, Bert misses, and the
// computer moves before Anna is called again.
TEST(TableAnnouncement, EachPersonIsNamedAtTheirTurnAndForTheirPair) {
    SeatedAnnouncer host;
    game::MemoryGame game{host.random};
    game::PacingPlayer player{game, host, host.clock};
    // Ends the pauses after turned cards; it has to be set before the clock is advanced, or the
    // turn would not pass on.
    player.Timer1.OnTimer = [&] { player.Timer1Timer(host.options()); };
    host.names[1] = QStringLiteral("Saturn");
    host.names[3] = QStringLiteral("Mond");
    game.setPeople(2);
    testsupport::arrangeColumnPairs(game, 4);
    testsupport::arrange(game, [](game::GameState& s) { s.anzkenne = 1; });
    host.repaintNow(game.state());
    EXPECT_EQ(host.take(), (Said{"Neues Spiel mit 4 x 4 Karten.", "Anna ist am Zug."}));

    // Pairs lie in vertical neighbours, so two cards of row 0 in different columns are a miss.
    // What is said while they are turned is dropped; the check is on the end of the pause.
    player.turnCard(0, 0, host.options());
    player.turnCard(1, 0, host.options());
    host.take();
    host.advance(1000);
    EXPECT_EQ(host.take(), (Said{"Karten wieder verdeckt.", "Bert ist am Zug."}));

    // Column 1, rows 0 and 1: the pair numbered 3, hence "Mond".
    player.turnCard(1, 0, host.options());
    player.turnCard(1, 1, host.options());
    const Said pair = host.take();
    // Guards the index below, since size() - 2 would wrap around on a shorter list. Sentences
    // before the last two are left unchecked.
    ASSERT_GE(pair.size(), 2u);
    EXPECT_EQ(pair[pair.size() - 2], "Paar für Bert: Mond.");
    EXPECT_EQ(pair.back(), "Stand: Anna 0 Paare, Bert 1 Paar, Computer 0 Paare.");
    host.advance(1000);
    EXPECT_EQ(host.take(), Said{}) << "the tick only brings the count beside the board";

    // Still Bert's turn, as the pair kept it. He is the last person, so this miss hands over to
    // the computer and not to Anna.
    player.turnCard(0, 0, host.options());
    player.turnCard(2, 0, host.options());
    host.take();
    host.advance(1000);
    const Said computer = host.take();
    ASSERT_GE(computer.size(), 2u);
    // Second place, as after Anna's miss, where the covering of the cards was announced first.
    EXPECT_EQ(computer[1], "Der Computer ist am Zug.");
    if (game.state().anzaufgedecktcompi < game::pairCount(game.state())) {
        EXPECT_EQ(computer.back(), "Anna ist am Zug.") << "after the computer's miss";
    }
}

}  // namespace
