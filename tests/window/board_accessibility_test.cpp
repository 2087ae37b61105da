// SPDX-License-Identifier: GPL-3.0-or-later
// The board as assistive technology reads it: a table of named cards in reading order and the
// score lines as drawn, with an event for every change the board shows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QTest>
#include <algorithm>
#include <vector>

#include "app/main_form.h"
#include "support/recording_host.h"
#include "support/window_fixture.h"
#include "toolkit/forms/accessible_grid.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/paint_box.h"
#include "view/board_description.h"

namespace {

// Drives the main form by keys, menu and a hand-advanced clock, and checks what assistive
// technology would get from it. The window fixture is given record as its handler for
// accessibility events, which appends each one to a single process-wide list. Tests then either
// ask the board's accessible tree for its present names or look through that list, clearing it
// between steps so that counts cover one action only. The name is stored when the event arrives
// because the same card may be called something else a moment later.
struct Recorded {
    QAccessible::Event type;
    int child;
    QString name;  // of the object the event is about, when it came
};

// The list outlives each fixture, so events of an earlier test stay in it until SetUp clears it.
std::vector<Recorded>& recorded() {
    static std::vector<Recorded> events;
    return events;
}

void record(QAccessibleEvent* event) {
    // An event may come without an interface; it is still recorded, with an empty name.
    QAccessibleInterface* iface = event->accessibleInterface();
    recorded().push_back(
        {event->type(), event->child(), iface ? iface->text(QAccessible::Name) : QString()});
}

struct BoardAccessibility : ::testing::Test {
    testsupport::WindowFixture fixture{record};
    TMainForm* form = nullptr;

    void SetUp() override {
        form = &fixture.makeMainForm();
        form->PaintBox1->setFocus();
        // Pair numbers run down the columns: (0, 0) and (0, 1) are pair 1, and column 1 starts
        // with pair 5. The expected names below rest on this.
        testsupport::arrangeColumnPairs(form->game(), 8);  // (x, 0) pairs with (x, 1)
        form->game().setStrength(5);
        form->bildnamen = {};  // unnamed pictures; a test names the ones it needs
        // The game and the names were changed directly, so the board is painted once and pending
        // events are handled before the list is cleared. Clearing any earlier would leave start-up
        // events in the tests' counts.
        form->PaintBox1Paint();
        QCoreApplication::processEvents();  // the focus reaches the reader, and what it missed
        recorded().clear();
    }
    QAccessibleInterface* board() const {
        return QAccessible::queryAccessibleInterface(form->PaintBox1);
    }
    // The child must exist: past the last score line child() gives null, which is not checked
    // here.
    QString nameOf(int child) const { return board()->child(child)->text(QAccessible::Name); }
    void key(int k) { QTest::keyClick(form->PaintBox1, static_cast<Qt::Key>(k)); }
    // Returns copies in order of arrival, so a result stays usable after recorded().clear().
    std::vector<Recorded> events(QAccessible::Event type) const {
        std::vector<Recorded> found;
        for (const Recorded& r : recorded()) {
            if (r.type == type) {
                found.push_back(r);
            }
        }
        return found;
    }
};

TEST_F(BoardAccessibility, IsATableOfCardsInReadingOrderFollowedByTheScoreLines) {
    QAccessibleInterface* table = board();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Spielfeld"));
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 8);
    EXPECT_EQ(table->tableInterface()->columnCount(), 8);
    // 8 * 8 cards and two score lines. Cards are numbered row by row, child = row * 8 + column,
    // which leaves 64 for the player's line and 65 for the computer's.
    ASSERT_EQ(table->childCount(), 66);

    QAccessibleInterface* cell = table->child(8 + 2);  // row 1, column 2
    // Names give the column first and count from one, while the table interface counts from zero.
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Karte 3, 2: verdeckt"));
    EXPECT_EQ(cell->role(), QAccessible::ListItem) << "a table cell would have its whole row read";
    // Compares pointers: asking for the same card by index, by cell or by position has to give the
    // same interface object.
    EXPECT_EQ(table->tableInterface()->cellAt(1, 2), cell);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 2);
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(table->indexOfChild(cell), 10);

    const view::CellRect r = fixture.cellRect(2, 1);
    // childAt() takes screen coordinates, so the cell's centre is mapped out of the paint box
    // first.
    const QPoint centre = form->PaintBox1->mapToGlobal(fixture.cellCentre(2, 1));
    EXPECT_EQ(cell->rect().size(), QSize(r.right - r.left, r.bottom - r.top));
    EXPECT_EQ(table->childAt(centre.x(), centre.y()), cell);

    QAccessibleInterface* player = table->child(64);
    EXPECT_EQ(player->role(), QAccessible::StaticText);
    EXPECT_EQ(player->text(QAccessible::Name), QStringLiteral("Aufgedecke Paare Sie:0"));
    ASSERT_NE(player->textInterface(), nullptr);
    EXPECT_EQ(player->textInterface()->text(0, player->textInterface()->characterCount()),
              QStringLiteral("Aufgedecke Paare Sie:0"));
    EXPECT_EQ(nameOf(65), QStringLiteral("Aufgedecke Paare Computer:0"));
}

TEST_F(BoardAccessibility, NamesSayWhatEachCardShows) {
    form->bildnamen[1] = QStringLiteral("Saturn");
    key(Qt::Key_Space);  // (0, 0), pair 1
    EXPECT_EQ(nameOf(0), QStringLiteral("Karte 1, 1: Saturn"));
    key(Qt::Key_Down);
    key(Qt::Key_Return);  // its partner: the pair leaves
    EXPECT_EQ(nameOf(0), QStringLiteral("Karte 1, 1: leer"));
    EXPECT_EQ(nameOf(8), QStringLiteral("Karte 1, 2: leer"));
    // Child 8 is the emptied cell (0, 1); its neighbour 9 is (1, 1), still in play.
    EXPECT_TRUE(board()->child(8)->state().disabled);
    EXPECT_FALSE(board()->child(9)->state().disabled);
    fixture.clock.advance(1000);
    EXPECT_EQ(nameOf(64), QStringLiteral("Aufgedecke Paare Sie:1")) << "as drawn after the tick";

    // The frame stayed on the emptied cell (0, 1), so one step right reaches (1, 1), which is
    // child 8 + 1.
    key(Qt::Key_Right);
    key(Qt::Key_Space);  // (1, 1) shows pair 5, which has no name of its own
    EXPECT_EQ(nameOf(8 + 1), QStringLiteral("Karte 2, 2: Bild 5"));
}

TEST_F(BoardAccessibility, MissedCardsAreNamedByTheirFacesUntilTheyTurnBack) {
    // Without the computer's move, the tick only turns the two cards back, so the name expected
    // afterwards is certain.
    form->Computergegneraktivieren1->SetChecked(false);
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    key(Qt::Key_Space);  // (0, 0) and (1, 0): a miss
    // The flag marks the pause after a miss, and is set here even with the opponent switched off.
    ASSERT_TRUE(form->game().state().nextmakecompi);
    EXPECT_EQ(nameOf(1), QStringLiteral("Karte 2, 1: Bild 5")) << "the face is still on screen";
    fixture.clock.advance(1000);
    EXPECT_EQ(nameOf(1), QStringLiteral("Karte 2, 1: verdeckt"));
}

TEST_F(BoardAccessibility, TurningAndTakingAPairRaiseEvents) {
    key(Qt::Key_Space);
    const auto turned = events(QAccessible::NameChanged);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].child, 0);
    EXPECT_EQ(turned[0].name, QStringLiteral("Karte 1, 1: Bild 1"));

    // Drops the first card's event, so the counts below belong to the second card alone.
    recorded().clear();
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    const auto focus = events(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u) << "the keyboard focus is the accessible focus";
    EXPECT_EQ(focus[0].child, 8);
    EXPECT_EQ(focus[0].name, QStringLiteral("Karte 1, 2: verdeckt"));
    std::vector<QString> names;
    for (const Recorded& r : events(QAccessible::NameChanged)) {
        names.push_back(r.name);
    }
    // One key press both turns the second card and takes the pair. Its face must still get an
    // event of its own before the two cells are reported empty.
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Karte 1, 2: Bild 1"),
                                           QStringLiteral("Karte 1, 1: leer"),
                                           QStringLiteral("Karte 1, 2: leer")}));
    // One state change for each emptied card, but a single table change for the pair.
    EXPECT_EQ(events(QAccessible::StateChanged).size(), 2u);
    EXPECT_EQ(events(QAccessible::TableModelChanged).size(), 1u);

    recorded().clear();
    // The score line is redrawn only at the tick, so its events come now and not with the key
    // press.
    fixture.clock.advance(1000);
    const auto score = events(QAccessible::NameChanged);
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0].child, 64);
    EXPECT_EQ(score[0].name, QStringLiteral("Aufgedecke Paare Sie:1"));
    EXPECT_EQ(events(QAccessible::TextUpdated).size(), 1u);
}

TEST_F(BoardAccessibility, EachCardOfTheComputersMoveIsAnnounced) {
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    key(Qt::Key_Space);  // a miss; the computer moves after the pause
    // Removes the faces the player turned, which would otherwise be counted as the computer's.
    recorded().clear();
    fixture.clock.advance(1000);
    ASSERT_FALSE(form->game().state().nextmakecompi);
    int facesAnnounced = 0;
    for (const Recorded& r : events(QAccessible::NameChanged)) {
        // Adds 1 for a name that shows a face. SetUp removed the pictures' own names, so every
        // face reads "Bild" and a number, which covered and empty cards do not.
        facesAnnounced += r.name.contains(QStringLiteral(": Bild"));
    }
    // Only a lower bound, since a move may take more than one attempt.
    EXPECT_GE(facesAnnounced, 2) << "both cards of each attempt, as each turns";
}

TEST_F(BoardAccessibility, ANewBoardSizeResetsTheTable) {
    form->N4x4Karten1->action()->trigger();
    EXPECT_EQ(events(QAccessible::TableModelChanged).size(), 1u);
    EXPECT_EQ(board()->tableInterface()->rowCount(), 4);
    // 4 * 4 cards and two score lines, so the player's line moves from child 64 to 16 and child 20
    // no longer exists.
    EXPECT_EQ(board()->childCount(), 18);
    EXPECT_EQ(nameOf(16), QStringLiteral("Aufgedecke Paare Sie:0"));
    EXPECT_FALSE(board()->child(20) != nullptr);
}

TEST(CardName, CountsColumnAndRowFromOneAndUsesThePicturesOwnName) {
    game::GameState game;
    testsupport::arrangeColumnPairs(game, 4);
    view::PictureNames names;
    // The blanks and the line break around the name must not reach the spoken text.
    names[3] = QStringLiteral("  Leuchtturm \n");
    // The arrays are indexed column first: [1][0] is the cell {1, 0}, read out as "Karte 2, 1".
    game.aufdeck[1][0] = 1;  // pair 3
    game.aufdeck[0][1] = 1;  // pair 1, without a name
    game.level[3][3] = 0;
    EXPECT_EQ(view::cardName(game, names, {1, 0}), QStringLiteral("Karte 2, 1: Leuchtturm"));
    EXPECT_EQ(view::cardName(game, names, {0, 1}), QStringLiteral("Karte 1, 2: Bild 1"));
    EXPECT_EQ(view::cardName(game, names, {2, 3}), QStringLiteral("Karte 3, 4: verdeckt"));
    EXPECT_EQ(view::cardName(game, names, {3, 3}), QStringLiteral("Karte 4, 4: leer"));
}

TEST(BoardAccessibilityUnheard, NamesAreReadyWhenAskedForWithNoReaderListening) {
    // No event handler is passed, and the board is first queried after the key press. The names
    // therefore have to come from the game as it stands, not from events delivered earlier.
    testsupport::WindowFixture fixture;
    TMainForm& form = fixture.makeMainForm();
    form.PaintBox1->setFocus();
    testsupport::arrangeColumnPairs(form.game(), 8);
    QTest::keyClick(form.PaintBox1, Qt::Key_Space);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form.PaintBox1);
    // Named as our picture file's comment names its motif.
    EXPECT_EQ(board->child(0)->text(QAccessible::Name), QStringLiteral("Karte 1, 1: Herz"));
    EXPECT_EQ(board->childCount(), 66);
}

// The sentences shown as notifications for a reader to speak, in order.
std::vector<QString> spoken() {
    std::vector<QString> said;
    for (const Recorded& r : recorded()) {
        // Other event types carry names too, but only the shown notifications count as speech.
        if (r.type == QAccessible::ObjectShow) {
            said.push_back(r.name);
        }
    }
    return said;
}

TEST_F(BoardAccessibility, EveryChangeIsSpokenOnceWithItsOwnText) {
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    key(Qt::Key_Space);  // (0, 0) and (0, 1): a pair
    fixture.clock.advance(1000);
    // Emptying the two cells adds no sentences of its own. The score in the last one also checks
    // the number: "1 Paar" but "0 Paare".
    EXPECT_EQ(spoken(), (std::vector<QString>{
                            QStringLiteral("Karte 1, 1: Bild 1."),
                            QStringLiteral("Karte 1, 2: Bild 1."),
                            QStringLiteral("Paar für Sie: Bild 1. Stand: Sie 1 Paar, Computer "
                                           "0 Paare."),
                        }))
        << "the second card keeps its face in what is said, though the pair is gone at once";
}

TEST_F(BoardAccessibility, TheFrameMovesDuringThePauseOverTheCardsAsShown) {
    form->Computergegneraktivieren1->SetChecked(false);
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    key(Qt::Key_Space);  // (0, 0) and (1, 0): a miss
    ASSERT_TRUE(form->game().state().nextmakecompi);
    recorded().clear();
    key(Qt::Key_Left);
    EXPECT_EQ(form->keyboardFocus(), (view::Cell{0, 0})) << "the frame moves during the pause";
    const auto focus = events(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].name, QStringLiteral("Karte 1, 1: Bild 1")) << "its face is still shown";
    key(Qt::Key_Space);
    // In the game's state the missed card is already covered while the screen still shows its
    // face. The value would become non-zero if the key had turned it.
    EXPECT_EQ(form->game().state().aufdeck[0][0], 0) << "turning stays dropped during the pause";
    EXPECT_EQ(spoken(), std::vector<QString>{}) << "a frame move is no change of the game";
    fixture.clock.advance(1000);
    EXPECT_EQ(spoken(), std::vector<QString>{QStringLiteral("Karten wieder verdeckt.")});
}

TEST_F(BoardAccessibility, WhatChangesWhileTheBoardHasNoFocusIsSpokenWhenItIsBack) {
    form->PaintBox1->clearFocus();
    form->N4x4Karten1->action()->trigger();
    EXPECT_EQ(spoken(), std::vector<QString>{}) << "a menu or dialog has the reader";
    form->PaintBox1->setFocus();
    // What was held back is spoken only once the events following the return of the focus are
    // handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(spoken(), std::vector<QString>{
                            QStringLiteral("Neues Spiel mit 4 x 4 Karten. Sie sind am Zug.")});
    // Gives the position of the first event of a type, or the list's length if there is none. A
    // missing focus event would therefore fail the comparison below.
    const auto first = [](QAccessible::Event type) {
        const auto& all = recorded();
        return std::find_if(all.begin(), all.end(),
                            [type](const Recorded& r) { return r.type == type; }) -
               all.begin();
    };
    EXPECT_LT(first(QAccessible::Focus), first(QAccessible::ObjectShow))
        << "the reader is back on the framed card first";
}

}  // namespace
