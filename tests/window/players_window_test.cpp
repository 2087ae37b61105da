// SPDX-License-Identifier: GPL-3.0-or-later
// "Spieler...": the dialog, the table it sets, the section that keeps it between runs, and
// what the board shows and says at a table of several.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "app/main_form.h"
#include "app/players_dialog.h"
#include "support/qt_printers.h"
#include "support/recording_host.h"
#include "support/window_fixture.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/paint_box.h"

namespace {

// Checks that a table of several people reaches the game state, the settings file and the score
// lines read out to assistive tools, and that the dialog maps stored names to shown ones and back.
// The window tests open no dialog: SetUp gives the form a callback that returns answer, so a test
// fills answer first and then triggers the menu item. The table built here names only two of its
// three people, which brings the numbered fallback name into play. The last test works on the
// dialog itself.
app::Players threeAtTheTable() {
    app::Players p;
    p.count = 3;
    p.names = {QStringLiteral("Anna"), QStringLiteral("Bert"), QString(), QString()};
    return p;
}

struct PlayersWindow : ::testing::Test {
    testsupport::WindowFixture fixture;
    TMainForm* form = nullptr;
    // Left empty this stands for a cancelled dialog; a value stands for a confirmed one.
    std::optional<app::Players> answer;
    int asked = 0;

    void SetUp() override {
        form = &fixture.makeMainForm();
        form->AskPlayers = [this](const app::Players&) {
            ++asked;
            return answer;
        };
    }
    // Gives an empty string when the file cannot be opened, so a check that a section is absent
    // also passes if no file was written.
    QString settingsText() const {
        QFile file(fixture.config.filePath(QStringLiteral("duomira.ini")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The board's accessible children are the cards first and then the score lines, so reading
    // starts at levelsize squared: index 16 on a 4 x 4 board.
    QStringList scoreLinesHeard() const {
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form->PaintBox1);
        QStringList lines;
        const int cards = form->game().state().levelsize * form->game().state().levelsize;
        for (int i = cards; i < board->childCount(); ++i) {
            lines << board->child(i)->text(QAccessible::Name);
        }
        return lines;
    }
};

TEST_F(PlayersWindow, ConfirmedPlayersSetTheTableDealAnewAndAreKept) {
    answer = threeAtTheTable();
    form->N4x4Karten1->action()->trigger();
    form->Spieler1->action()->trigger();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(form->game().state().people, 3);
    EXPECT_EQ(form->game().state().turn, 0);
    EXPECT_EQ(form->game().state().levelsize, 4) << "a new deal of the same size";
    // The third name is empty and comes out as "Spieler 3"; the person whose turn it is has "am
    // Zug" added.
    EXPECT_EQ(scoreLinesHeard(),
              (QStringList{"Aufgedecke Paare Anna:0, am Zug", "Aufgedecke Paare Bert:0",
                           "Aufgedecke Paare Spieler 3:0", "Aufgedecke Paare Computer:0"}));
    const QString stored = settingsText();
    EXPECT_TRUE(stored.contains(QStringLiteral("[Spieler]\nAnzahl=3\nName1=Anna\nName2=Bert\n")))
        << stored.toStdString();

    // The next run sits the table the file holds: the creation handler reads it.
    QFile file(fixture.config.filePath(QStringLiteral("duomira.ini")));
    // Truncating drops the Name1=Anna stored above, so the empty first name below proves that
    // FormCreate replaces the old names and does not merge into them.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Spieler]\nAnzahl=2\nName2=Carla\n");
    file.close();
    form->FormCreate();
    EXPECT_EQ(form->game().state().people, 2);
    EXPECT_EQ(form->players().names[1], QStringLiteral("Carla"));
    EXPECT_EQ(form->players().names[0], QString());
}

TEST_F(PlayersWindow, CancelledChangesNothing) {
    const game::GameState before = form->game().state();
    form->Spieler1->action()->trigger();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(form->game().state().people, 1);
    EXPECT_EQ(form->game().state().level, before.level) << "no new deal";
    EXPECT_FALSE(settingsText().contains(QStringLiteral("[Spieler]")));
}

TEST_F(PlayersWindow, OnePersonAgainShowsTheTwoLinesAsEver) {
    answer = threeAtTheTable();
    form->Spieler1->action()->trigger();
    // Only the count changes. "Anna" is still in the answer, so the "Sie" line must come from the
    // count and not from an empty name.
    answer->count = 1;
    form->Spieler1->action()->trigger();
    EXPECT_EQ(scoreLinesHeard(),
              (QStringList{"Aufgedecke Paare Sie:0", "Aufgedecke Paare Computer:0"}));
}

TEST_F(PlayersWindow, TheNextPersonPlaysAfterAMissAndTheResultNamesThem) {
    answer = threeAtTheTable();
    form->Computergegneraktivieren1->action()->trigger();  // the people alone
    form->N4x4Karten1->action()->trigger();
    form->Spieler1->action()->trigger();
    testsupport::arrange(form->game(), [](game::GameState& s) {
        testsupport::arrangeColumnPairs(s, 4);  // (x, 0) with (x, 1), (x, 2) with (x, 3)
    });
    form->PaintBox1Paint();
    fixture.press(fixture.cellCentre(0, 0));
    // The cards of (0, 0) and (1, 0) lie in different columns, hence a miss, which starts the
    // pause.
    fixture.press(fixture.cellCentre(1, 0));
    fixture.press(fixture.cellCentre(2, 0));  // in the pause: nobody turns a card
    EXPECT_EQ(form->game().state().aufdeck[2][0], 0);
    fixture.clock.advance(1000);
    EXPECT_EQ(form->game().state().turn, 1);
    // Bert takes every pair.
    for (int x = 0; x < 4; ++x) {
        // Four columns of two pairs make 8 pairs in 16 presses. The clock stands still throughout,
        // so a pair must leave the turn with Bert and the board open to presses.
        for (int y = 0; y < 4; y += 2) {
            fixture.press(fixture.cellCentre(x, y));
            fixture.press(fixture.cellCentre(x, y + 1));
        }
    }
    ASSERT_EQ(fixture.results.size(), 1);
    EXPECT_TRUE(fixture.results[0].startsWith(QStringLiteral("Spiel beendet|Bert hat gewonnen!")))
        << fixture.results[0].toStdString();
    EXPECT_EQ(form->game().state().turn, 0) << "the next game opens with the first person";
}

TEST(PlayersDialog, OnePersonIsSieAndSeveralHaveTheirNames) {
    // Not used by name, but a widget needs the application object first; declared before the
    // dialog, it also outlives it.
    testsupport::WindowFixture fixture;
    app::Players stored = threeAtTheTable();
    stored.count = 1;
    app::PlayersDialog dialog(stored, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spieler"));
    EXPECT_EQ(dialog.Names[0]->text(), QStringLiteral("Sie"));
    EXPECT_TRUE(dialog.Names[0]->isReadOnly());
    // The dialog is not shown, so isVisible would be false for every field; isHidden tells which
    // ones were hidden on purpose.
    EXPECT_TRUE(dialog.Names[1]->isHidden());

    dialog.Anzahl->setValue(4);
    EXPECT_EQ(dialog.Names[0]->text(), QStringLiteral("Anna"));
    EXPECT_FALSE(dialog.Names[0]->isReadOnly());
    EXPECT_FALSE(dialog.Names[3]->isHidden());
    EXPECT_EQ(dialog.Names[3]->placeholderText(), QStringLiteral("Spieler 4"));
    EXPECT_EQ(dialog.Names[3]->accessibleName(), QStringLiteral("Name von Spieler 4"));
    EXPECT_EQ(dialog.NameLabels[3]->buddy(), dialog.Names[3]) << "Alt+4 reaches the field";
    dialog.Names[3]->setText(QStringLiteral("  Dora\t"));
    const app::Players chosen = dialog.players();
    EXPECT_EQ(chosen.count, 4);
    EXPECT_EQ(chosen.names[3], QStringLiteral("Dora"));

    dialog.Anzahl->setValue(1);
    // The field reads "Sie" again, yet players() must return the name held behind it, or one game
    // alone would lose "Anna".
    EXPECT_EQ(dialog.players().names[0], QStringLiteral("Anna")) << "\"Sie\" is not kept";
}

}  // namespace
