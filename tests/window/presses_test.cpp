// SPDX-License-Identifier: GPL-3.0-or-later
// Presses on the real paint surface: they land on the card drawn under them, are dropped while
// the computer's move is due, and a tick that falls due during a hold comes after it.
#include <gtest/gtest.h>

#include <QAction>
#include <QScreen>
#include <QTest>
#include <functional>

#include "app/main_form.h"
#include "game/game_rules.h"
#include "support/recording_host.h"
#include "support/window_fixture.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/paint_box.h"
#include "view/board_painter.h"
#include "view/score_font.h"

namespace {

// Plays on a board of known pairs through mouse presses and judges the outcome by the game state,
// the painted frames and the reported result. SetUp makes the form and then lays the pairs, so a
// test can choose a hit or a miss by its cells. A miss sets nextmakecompi, and presses are dropped
// until a timer tick clears it. Time is virtual: it moves when a test advances the clock or a menu
// choice holds it.
struct Presses : ::testing::Test {
    testsupport::WindowFixture fixture;
    TMainForm* form = nullptr;
    void SetUp() override {
        form = &fixture.makeMainForm();
        testsupport::arrangeColumnPairs(form->game(), 8);  // (x, 0) pairs with (x, 1)
        form->game().setStrength(5);
    }
    view::CellRect rect(int x, int y) const { return fixture.cellRect(x, y); }
    void press(int X, int Y, Qt::MouseButton button = Qt::LeftButton) {
        fixture.press({X, Y}, button);
    }
    void pressCell(int x, int y) { fixture.press(fixture.cellCentre(x, y)); }
    int faceUp() const {
        int n = 0;
        for (const auto& column : form->game().state().aufdeck) {
            for (int flag : column) {
                // Adds one for any flag that is not zero, so the sum counts cards and not flag
                // values.
                n += flag != 0;
            }
        }
        return n;
    }
};

TEST_F(Presses, AllFourEdgesOfTheCardRectangleHitAndOnePixelBeyondDoesNot) {
    const auto r = rect(2, 3);
    // The right and bottom edges belong to the card: a press at right hits, one at right + 1
    // misses.
    press(r.right + 1, r.top);
    EXPECT_EQ(faceUp(), 0);
    press(r.left, r.top);
    EXPECT_EQ(form->game().state().aufdeck[2][3], 1);

    const auto s = rect(5, 6);
    press(s.right, s.bottom, Qt::RightButton);  // any button turns a card
    EXPECT_EQ(form->game().state().anzzuege, 1) << "the second card completed an attempt";
}

TEST_F(Presses, PressesDuringThePauseAfterAMissAreDropped) {
    pressCell(0, 0);
    pressCell(1, 0);
    ASSERT_TRUE(form->game().state().nextmakecompi);
    // These two would be a pair. Had they been accepted, the attempts would stand at 2; the zero
    // below also shows that the missed cards are covered before the pause ends.
    pressCell(2, 0);
    pressCell(2, 1);
    EXPECT_EQ(faceUp(), 0);
    EXPECT_EQ(form->game().state().anzaufdeck, 0);
    EXPECT_EQ(form->game().state().anzzuege, 1);
}

TEST_F(Presses, SecondPressOfADoubleClickChangesNothing) {
    const auto r = rect(4, 4);
    const QPoint at(r.left + 5, r.top + 5);
    // What the window system delivers: press, release, press, double click, release.
    QTest::mouseClick(form->PaintBox1, Qt::LeftButton, {}, at);
    QTest::mousePress(form->PaintBox1, Qt::LeftButton, {}, at);
    QTest::mouseDClick(form->PaintBox1, Qt::LeftButton, {}, at);
    QTest::mouseRelease(form->PaintBox1, Qt::LeftButton, {}, at);
    // A repeated press on the open card must neither cover it nor count as the second card of an
    // attempt.
    EXPECT_EQ(form->game().state().anzaufdeck, 1);
    EXPECT_EQ(form->game().state().aufdeck[4][4], 1);
    EXPECT_EQ(form->game().state().anzzuege, 0);
}

TEST_F(Presses, TickThatFallsDueDuringAHoldComesAfterIt) {
    // Without the opponent the tick has no computer move to run, so the flag shows the tick alone.
    form->Computergegneraktivieren1->SetChecked(false);
    pressCell(0, 0);
    pressCell(1, 0);
    // The pause is half over here. The hold runs from 500 to 5500 ms, past the moment the tick
    // falls due.
    fixture.clock.advance(500);
    form->Allesaufdecken1->action()->trigger();  // holds for 5000 ms
    EXPECT_TRUE(form->game().state().nextmakecompi) << "no tick inside the hold";
    EXPECT_EQ(fixture.clock.nowMs(), 5500);
    // Adds no time; it only lets the clock deliver what is already overdue.
    fixture.clock.advance(0);
    EXPECT_FALSE(form->game().state().nextmakecompi)
        << "the overdue tick came right after the hold";
}

TEST_F(Presses, FullWindowOptionRedrawsAtOnce) {
    const QImage before = form->PaintBox1->LastFrame();
    // No time passes and no paint is requested before the comparison, so the redraw has to happen
    // within the trigger.
    form->BenutzevollenBildschirm1->action()->trigger();
    EXPECT_NE(form->PaintBox1->LastFrame(), before);
    const auto r = rect(0, 0);
    EXPECT_GT(r.right - r.left, r.bottom - r.top) << "a wide window makes wide cards";
}

// The window keeps the layout it last made; a change of anything it is made from gives a new
// one, also with no paint in between, so a press never lands by a layout no longer drawn.
TEST_F(Presses, TheKeptLayoutFollowsEverythingItIsMadeFrom) {
    form->BenutzevollenBildschirm1->SetChecked(true);  // the cards' width follows the score column
    // The pairs taken leave the board: the lowest-numbered ones.
    const auto counts = [this](int player, int computer) {
        testsupport::arrange(form->game(), [=](game::GameState& s) {
            testsupport::arrangeColumnPairs(s, s.levelsize);
            for (auto& column : s.level) {
                for (auto& card : column) {
                    card = card <= player + computer ? 0 : card;
                }
            }
            s.anzaufgedeckt = player;
            s.anzaufgedecktcompi = computer;
        });
    };
    // The order matters, as each row starts from the state the row before it left. The computer's
    // count of 10 brings a second digit and widens the score column; a player's count of 3 then
    // fits inside that width, so the layout stays.
    const struct {
        const char* name;
        std::function<void()> change;
        bool changesLayout;
    } rows[] = {
        {"nothing", [] {}, false},
        {"surface_resized", [this] { form->resize(form->width() - 37, form->height() - 23); },
         true},
        {"option_off", [this] { form->BenutzevollenBildschirm1->SetChecked(false); }, true},
        {"option_on", [this] { form->BenutzevollenBildschirm1->SetChecked(true); }, true},
        {"computer_count_ten", [&] { counts(0, 10); }, true},
        {"player_count_within_the_column", [&] { counts(3, 10); }, false},
        {"board_size", [this] { testsupport::arrangeColumnPairs(form->game(), 6); }, true},
    };
    const view::ScoreFont font(form->PaintBox1->screen()->logicalDotsPerInchY());
    view::BoardLayout before = form->boardLayout();
    for (const auto& row : rows) {
        row.change();
        // Computed afresh from the current inputs, this is the yardstick for the layout the window
        // keeps.
        const view::BoardLayout fresh = view::computeBoardLayout(
            form->PaintBox1->Width(), form->PaintBox1->Height(), form->game().state(),
            form->BenutzevollenBildschirm1->Checked(), font);
        EXPECT_EQ(fresh != before, row.changesLayout) << row.name;
        const view::BoardLayout& kept = form->boardLayout();
        EXPECT_EQ(kept, fresh) << row.name;
        // The last cell lies farthest from the origin, where an outdated card size or offset shows
        // most.
        const view::CellRect last = kept.cell(kept.n - 1, kept.n - 1);
        press(last.right, last.bottom);
        EXPECT_EQ(form->game().state().aufdeck[static_cast<std::size_t>(kept.n - 1)]
                                              [static_cast<std::size_t>(kept.n - 1)],
                  1)
            << row.name << ": the press at the last card's corner turned it";
        // Covers the pressed card again; otherwise the next row's press would be the second card
        // of an attempt.
        testsupport::arrange(form->game(), [](game::GameState& s) {
            s.aufdeck = {};
            s.anzaufdeck = 0;
        });
        before = fresh;
    }
}

TEST_F(Presses, PairLeavesTheBoardAndTheCountShowsWithTheTick) {
    pressCell(3, 0);
    pressCell(3, 1);
    EXPECT_EQ(form->game().state().level[3][0], 0);
    EXPECT_EQ(form->game().state().anzaufgedeckt, 1);
    // Taken after the pair has left but before the tick, so a difference later comes from the
    // tick's repaint.
    const QImage afterPair = form->PaintBox1->LastFrame();
    fixture.clock.advance(1000);
    EXPECT_NE(form->PaintBox1->LastFrame(), afterPair) << "the tick repaints with the new count";
}

TEST_F(Presses, LastPairReportsTheResultAndDealsANewBoardOfTheSameSize) {
    form->N4x4Karten1->action()->trigger();
    testsupport::arrange(form->game(), [](game::GameState& s) {
        // Seven of the eight pairs are gone, 4 + 3. The last one makes the player's count 5 and
        // the attempts 9 + 1 = 10, the numbers in the message.
        testsupport::arrangeLastPair(s, 2);
        s.anzaufgedeckt = 4;
        s.anzaufgedecktcompi = 3;
        s.anzzuege = 9;
    });
    pressCell(2, 0);
    pressCell(2, 1);
    ASSERT_EQ(fixture.results.size(), 1);
    EXPECT_EQ(fixture.results[0].toStdString(),
              "Spiel beendet|Sie haben gewonnen!\n\nAufgedeckte Paare: Sie 5, Computer 3.\nIhre "
              "Züge: 10.");
    EXPECT_EQ(form->game().state().levelsize, 4);
    EXPECT_EQ(form->game().state().anzaufgedeckt, 0);
    // An empty string means that no rule is broken, here on the newly dealt board.
    EXPECT_EQ(game::brokenRule(form->game().state(), true), "");
}

}  // namespace
