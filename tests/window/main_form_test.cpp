// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program makes it: its settings, menu tree, creation handler and the
// menu's check-mark rules, on the offscreen platform in virtual time.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/main_form.h"
#include "support/qt_printers.h"
#include "support/recording_host.h"
#include "support/window_fixture.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/paint_box.h"

namespace {

using testsupport::WindowFixture;

// Makes a fresh main form for each test, then compares the menu's marks, the game state and the
// player's timer with what is expected. Choices go through an item's Qt action into the form's
// handlers, and checkedItems reads the resulting marks back from the toolkit items, so both sides
// of the menu are exercised. The fixture makes the form and this class only points at it, so form
// is null until SetUp has run. Time passes only when a test advances fixture.clock.
struct MainWindow : ::testing::Test {
    WindowFixture fixture;
    TMainForm* form = nullptr;
    void SetUp() override { form = &fixture.makeMainForm(); }

    // Chooses an item the way the user does: through its Qt action.
    static void choose(toolkit::TMenuItem* item) { item->action()->trigger(); }

    // Walks the items in menu order, so the comparisons below also fix the order: size, opponent,
    // strength, then the options. Items under Hilfe are not looked at.
    std::vector<std::string> checkedItems() const {
        std::vector<std::string> names;
        for (toolkit::TMenuItem* item : form->Optionen1->Items()) {
            if (item->Checked()) {
                names.push_back(item->Name().toStdString());
            }
        }
        return names;
    }
};

TEST_F(MainWindow, HasItsDesignedSettings) {
    EXPECT_EQ(form->windowTitle(), "VEL-TOR Duomira 1.0");
    EXPECT_EQ(form->PaintBox1->size(), QSize(754, 578));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_FALSE(form->isMaximized());
}

TEST_F(MainWindow, MenuTreeHasTheExactCaptionsInOrder) {
    // A "-" stands for a separator. The blank at the end of "Leichter Computergegner " belongs to
    // the caption, and trimming it would fail the comparison.
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"Optionen",
         {"8 x 8 Karten",
          "6 x 6 Karten",
          "4 x 4 Karten",
          "-",
          "Computergegner aktivieren",
          "-",
          "Sehr leichter Computergegner",
          "Leichter Computergegner ",
          "Mittlerer Computergegner",
          "Schwerer Computergegner",
          "Sehr schwerer Computergegner",
          "Unbesiegbarer Computergegner",
          "-",
          "Karten langsam wieder umdrehen",
          "Benutze vollen Bildschirm",
          "-",
          "Spieler...",
          "-",
          "Eigene Bilder...",
          "Mitgelieferte Bilder"}},
        {"Hilfe", {QStringLiteral("Über..."), "Alles aufdecken"}},
    };
    const QList<QAction*> menus = form->MainMenu1->menuBar()->actions();
    // Stops the test here if the count is wrong, because the loop indexes both entries without
    // checking.
    ASSERT_EQ(menus.size(), 2);
    for (int m = 0; m < 2; ++m) {
        EXPECT_EQ(menus[m]->text(), expected[static_cast<std::size_t>(m)].first);
        QStringList captions;
        for (QAction* action : menus[m]->menu()->actions()) {
            // A separator is recognised by its kind, not its text, and written as "-" to match the
            // expected list.
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        EXPECT_EQ(captions, expected[static_cast<std::size_t>(m)].second);
    }
}

TEST_F(MainWindow, StartsWithEightByEightMediumStrengthAndTheOpponentOn) {
    EXPECT_EQ(checkedItems(), (std::vector<std::string>{"N8x8Karten1", "Computergegneraktivieren1",
                                                        "MittlererComputergegner1"}));
    EXPECT_EQ(form->game().state().levelsize, 8);
    EXPECT_EQ(form->game().state().anzkenne, 5);
    // The far corner of the 8 x 8 square: a card here means the deal reached the last cell.
    EXPECT_NE(form->game().state().level[7][7], 0) << "the first board is dealt";
}

TEST_F(MainWindow, BoardSizeIsARadioGroupThatLeavesTheOpponentItemAlone) {
    // The opponent starts checked, so this choice clears its mark. A size group that reached too
    // far would show up as a changed opponent mark in the list below.
    choose(form->Computergegneraktivieren1);
    choose(form->N4x4Karten1);
    EXPECT_EQ(checkedItems(),
              (std::vector<std::string>{"N4x4Karten1", "MittlererComputergegner1"}));
    EXPECT_EQ(form->game().state().levelsize, 4);
    // Columns of a 4 x 4 board run from 0 to 3, so column 4 is the first one outside it.
    EXPECT_EQ(form->game().state().level[4][0], 0) << "nothing outside the 4 x 4 square";
}

TEST_F(MainWindow, StrengthIsARadioGroupThatLeavesTheOptionsAlone) {
    // Both options start unchecked. Switching them on first lets every pass of the loop prove that
    // a new strength leaves them on.
    choose(form->Kartenlangsamwiederumdrehen1);
    choose(form->BenutzevollenBildschirm1);
    const std::pair<toolkit::TMenuItem*, int> strengths[] = {
        {form->SehrleichterComputergegner1, 1},  {form->LeichterComputergegner1, 3},
        {form->MittlererComputergegner1, 5},     {form->SchwererComputergegner1, 7},
        {form->SehrschwererComputergegner1, 10}, {form->UnbesiegbarerComputergegner1, 15}};
    for (const auto& [item, value] : strengths) {
        choose(item);
        EXPECT_EQ(form->game().state().anzkenne, value) << item->Name().toStdString();
        // Exactly one strength may be named here, so each pass also proves that the previous one
        // lost its mark: after the first, 1 has replaced the starting 5.
        EXPECT_EQ(checkedItems(),
                  (std::vector<std::string>{
                      "N8x8Karten1", "Computergegneraktivieren1", item->Name().toStdString(),
                      "Kartenlangsamwiederumdrehen1", "BenutzevollenBildschirm1"}));
        EXPECT_TRUE(item->action()->isChecked()) << "the menu shows the mark too";
    }
}

TEST_F(MainWindow, ChoosingTheCheckedSizeStillDealsANewBoard) {
    // Leaves traces of a game under way. Without them the zeros expected below could not tell a
    // new deal from a choice that was ignored because the size was already checked.
    testsupport::arrange(form->game(), [](game::GameState& s) {
        s.anzaufgedeckt = 3;
        s.anzzuege = 7;
        s.kene[0] = {1, 0, 0};
    });
    choose(form->N8x8Karten1);
    // A radio item stays checked when chosen again, unlike the options, which toggle.
    EXPECT_TRUE(form->N8x8Karten1->Checked());
    EXPECT_EQ(form->game().state().anzaufgedeckt, 0);
    EXPECT_EQ(form->game().state().anzzuege, 0);
    EXPECT_EQ(form->game().state().kene[0], game::TKenne{});
}

TEST_F(MainWindow, OptionItemsToggleThemselves) {
    choose(form->Kartenlangsamwiederumdrehen1);
    EXPECT_TRUE(form->Kartenlangsamwiederumdrehen1->Checked());
    EXPECT_TRUE(form->Kartenlangsamwiederumdrehen1->action()->isChecked());
    choose(form->Kartenlangsamwiederumdrehen1);
    EXPECT_FALSE(form->Kartenlangsamwiederumdrehen1->Checked());
    EXPECT_FALSE(form->Kartenlangsamwiederumdrehen1->action()->isChecked());
}

TEST_F(MainWindow, AutoCheckChangesTheMarkBeforeTheHandlerRuns) {
    bool seen = false;
    // Replaces the form's own handler, so only the automatic mark is at work. The mark starts set:
    // the first choice clears it and the handler sees false, the second sets it and the handler
    // sees true. Were the handler run first, the second call would see false.
    form->Computergegneraktivieren1->OnClick = [&] {
        seen = form->Computergegneraktivieren1->Checked();
    };
    choose(form->Computergegneraktivieren1);
    choose(form->Computergegneraktivieren1);
    EXPECT_TRUE(seen) << "the second choice found the mark already set again";
}

TEST_F(MainWindow, ProgramDirectoryComesFromTheProgramFileNotTheWorkingDirectory) {
    const QString before = QDir::currentPath();
    // Moves the working directory away from the program, so a path taken from it would differ from
    // the expected one.
    QDir::setCurrent(QDir::tempPath());
    form->FormCreate();
    // The working directory belongs to the whole process, so it is put back before the checks and
    // later tests do not inherit the change.
    QDir::setCurrent(before);
    EXPECT_EQ(form->progpath,
              QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + "/");
    EXPECT_TRUE(form->progpath.endsWith('/'));
}

TEST_F(MainWindow, FirstTickAfterASecondOnlyRepaintsAndStopsTheTimer) {
    const auto levelBefore = form->game().state().level;
    int paints = 0;
    form->PaintBox1->OnPaint = [&] { ++paints; };
    // One millisecond short of the second the timer must still be waiting; the next step reaches
    // exactly 1000.
    fixture.clock.advance(999);
    EXPECT_TRUE(form->player().Timer1.Enabled());
    fixture.clock.advance(1);
    EXPECT_FALSE(form->player().Timer1.Enabled());
    // The tick must neither deal nor take cards: the board equals the copy made before any time
    // passed.
    EXPECT_EQ(form->game().state().level, levelBefore);
    // Ten more seconds show that the timer does not start itself again.
    fixture.clock.advance(10000);
    EXPECT_FALSE(form->player().Timer1.Enabled());
}

TEST_F(MainWindow, ExceptionInAHandlerReachesTheErrorBoxAndTheProgramGoesOn) {
    form->Allesaufdecken1->OnClick = [] { throw std::runtime_error("kaputt"); };
    choose(form->Allesaufdecken1);
    // Comparing whole lists also fixes the count: one exception gives one box, with the
    // exception's own text as its message.
    EXPECT_EQ(fixture.errors.captions, QStringList{"Duomira"});
    EXPECT_EQ(fixture.errors.messages, QStringList{"kaputt"});
    choose(form->N6x6Karten1);
    EXPECT_EQ(form->game().state().levelsize, 6) << "later events are handled as usual";
}

}  // namespace
