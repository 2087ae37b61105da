// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says at each board the rules put on the screen, in virtual time.
#include "view/board_announcement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/recording_host.h"

namespace view {
namespace {

using Heard = std::vector<std::string>;

// Announces every repaint the way the window does: the change from the board shown before.
class AnnouncingHost : public testsupport::RecordingHost {
public:
    // The base class logs the repaint first, then the sentences are made from the difference
    // between shown and the new board.
    void repaintNow(const game::GameState& state) override {
        RecordingHost::repaintNow(state);
        const ShownBoard now{state, opponent};
        for (const QString& sentence : announceChange(shown, now, names)) {
            heard.push_back(sentence.toStdString());
        }
        // Has to come after the comparison; without it every later repaint would be compared with
        // an old board and repeat its sentences.
        shown = now;
    }
    // Hides RecordingHost::take(): it returns and clears the sentences, while the base class's log
    // is left to grow.
    Heard take() { return std::exchange(heard, {}); }

    PictureNames names;
    // Starts without a board, so the first repaint is heard as a new game.
    ShownBoard shown;
    Heard heard;
};

// A 4 x 4 board whose pairs sit in vertical neighbours (pair 1 in column 1, rows 1 and 2,
// pair 3 in column 2, rows 1 and 2, ...), shown once, with the computer off.
struct AnnouncedGame {
    AnnouncingHost host;
    game::MemoryGame game{host.random};
    game::PacingPlayer player{game, host, host.clock};
    // The order counts: option, names and board are set before the first repaint, which is the one
    // that announces the new game.
    AnnouncedGame() {
        host.opponent = false;
        // Only pairs 1, 3 and 5 get names; any other pair is heard by its number, as in "Bild 2".
        host.names[1] = QStringLiteral("Saturn");
        host.names[3] = QStringLiteral("Mond");
        host.names[5] = QStringLiteral("Blume");
        testsupport::arrangeColumnPairs(game, 4);
        testsupport::arrange(game, [](game::GameState& s) { s.anzkenne = 5; });
        // The options are read when the timer ticks, so a test may switch the opponent on after
        // the game is made.
        player.Timer1.OnTimer = [this] { player.Timer1Timer(host.options()); };
        host.repaintNow(game.state());
    }
    void turnCard(std::int32_t x, std::int32_t y) { player.turnCard(x, y, host.options()); }
};

TEST(BoardAnnouncement, ANewBoardIsHeardWithItsSizeAndWhoseTurnItIs) {
    AnnouncedGame g;
    EXPECT_EQ(g.host.take(), (Heard{"Neues Spiel mit 4 x 4 Karten.", "Sie sind am Zug."}));
    g.host.repaintNow(g.game.state());
    EXPECT_EQ(g.host.take(), Heard{}) << "a repaint of the same board says nothing";
}

struct Step {
    const char* what;
    // A plain function pointer, so the lambdas can't capture anything and get the game as their
    // argument.
    void (*act)(AnnouncedGame&);
    // The complete list for the step in order; an empty one means that nothing may be said.
    Heard heard;
};

// The steps share one game and build on each other, so their order can't be changed.
TEST(BoardAnnouncement, EachChangeOfAGameAloneIsHeardOnceAsItHappens) {
    AnnouncedGame g;
    g.host.take();
    // Spoken positions count from 1, column first: turnCard(2, 0) is "Karte 3, 1". Cells (1, 0)
    // and (2, 0) hold pairs 3 and 5, hence the miss. The pause lasts 1000 ms, so 999 are silent
    // and one more turns the cards back. Card (0, 2) stays up through showAllFaces(), so (0, 3)
    // can still complete pair 2.
    const Step steps[] = {
        {"first card", [](AnnouncedGame& a) { a.turnCard(0, 0); }, {"Karte 1, 1: Saturn."}},
        {"its pair",
         [](AnnouncedGame& a) { a.turnCard(0, 1); },
         {"Karte 1, 2: Saturn.", "Paar für Sie: Saturn.", "Stand: Sie 1 Paar, Computer 0 Paare."}},
        {"a card", [](AnnouncedGame& a) { a.turnCard(1, 0); }, {"Karte 2, 1: Mond."}},
        {"a miss",
         [](AnnouncedGame& a) { a.turnCard(2, 0); },
         {"Karte 3, 1: Blume.", "Kein Paar."}},
        {"the pause", [](AnnouncedGame& a) { a.host.advance(999); }, {}},
        {"the cards turn back",
         [](AnnouncedGame& a) { a.host.advance(1); },
         {"Karten wieder verdeckt."}},
        {"a face without a name",
         [](AnnouncedGame& a) { a.turnCard(0, 2); },
         {"Karte 1, 3: Bild 2."}},
        {"Alles aufdecken",
         [](AnnouncedGame& a) { a.player.showAllFaces(); },
         {"Alle Karten aufgedeckt.", "Alle Karten wieder verdeckt.",
          "Aufgedeckt bleibt Karte 1, 3: Bild 2."}},
        {"the half-made attempt goes on",
         [](AnnouncedGame& a) { a.turnCard(0, 3); },
         {"Karte 1, 4: Bild 2.", "Paar für Sie: Bild 2.", "Stand: Sie 2 Paare, Computer 0 Paare."}},
        {"a face-up card again", [](AnnouncedGame& a) { a.turnCard(0, 3); }, {}},
    };
    for (const Step& step : steps) {
        step.act(g);
        // take() empties the list as well, so a sentence is charged to the step that caused it.
        EXPECT_EQ(g.host.take(), step.heard) << step.what;
    }
}

TEST(BoardAnnouncement, TheLastPairEndsTheGameAndANewBoardFollows) {
    AnnouncedGame g;
    for (std::int32_t x = 0; x < 4; ++x) {
        // Cells y and y + 1 hold the same pair, so each attempt hits and no time has to pass
        // between them.
        for (std::int32_t y = 0; y < 4; y += 2) {
            g.turnCard(x, y);
            g.turnCard(x, y + 1);
        }
    }
    const Heard heard = g.host.take();
    // Guards the iterator arithmetic below, which needs at least six entries.
    ASSERT_GE(heard.size(), 6U);
    EXPECT_EQ(Heard(heard.end() - 6, heard.end()),
              (Heard{"Karte 4, 4: Bild 8.", "Paar für Sie: Bild 8.",
                     "Stand: Sie 8 Paare, Computer 0 Paare.", "Spiel zu Ende.",
                     "Neues Spiel mit 4 x 4 Karten.", "Sie sind am Zug."}));
}

TEST(BoardAnnouncement, TheComputersMoveIsHeardCardByCardUntilThePlayersTurn) {
    AnnouncedGame g;
    // Takes effect at the next press, since turnCard() reads the host's options each time.
    g.host.opponent = true;
    testsupport::arrange(g.game, [](game::GameState& s) { s.anzkenne = 15; });
    // Columns 1 and 2 hold pairs 3 and 5 in row 0, so the player misses and the move goes to the
    // computer.
    g.turnCard(1, 0);
    g.turnCard(2, 0);
    // Drops the sentences of the player's own miss, so that the list below starts with the cards
    // turning back.
    g.host.take();
    g.host.advance(1000);  // the pause, then the computer's whole move in its holds
    const Heard heard = g.host.take();
    ASSERT_GE(heard.size(), 4U);
    EXPECT_EQ(heard[0], "Karten wieder verdeckt.");
    EXPECT_EQ(heard[1], "Der Computer ist am Zug.");
    int cards = 0;
    int pairs = 0;
    for (const std::string& s : heard) {
        cards += s.starts_with("Computer: Karte ");
        pairs += s.starts_with("Paar für den Computer: ");
    }
    // A pair earns another attempt and a miss ends the move, so there is one attempt more than
    // there are pairs, at two cards each: no pair gives 2 cards, three pairs give 8.
    EXPECT_EQ(cards, 2 * (pairs + 1)) << "every card the computer turns is heard";
    EXPECT_EQ(heard.back(), "Sie sind am Zug.") << "after a miss, or on the next board";
    // Ties what was heard to the score that the game itself keeps.
    EXPECT_EQ(g.game.state().anzaufgedecktcompi, pairs);
}

}  // namespace
}  // namespace view
