// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard play on the real window: keys move the focus and turn cards as presses would, the
// frame shows once a key is used, and the menu opens from the keyboard.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/main_form.h"
#include "support/recording_host.h"
#include "support/window_fixture.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/paint_box.h"

namespace {

struct Setup {
    const char* name;
    std::function<void(TMainForm&)> apply;
};

// Column pairs: (x, 0) pairs with (x, 1), (x, 2) with (x, 3), ...
const Setup kColumnPairs{"column pairs", [](TMainForm&) {}};
const Setup kRowZeroGaps{"cells 1,0 and 2,0 empty", [](TMainForm& f) {
                             testsupport::arrange(f.game(), [](game::GameState& s) {
                                 s.level[1][0] = s.level[2][0] = 0;
                             });
                         }};
const Setup kFirstCardUp{"card 5,5 face up", [](TMainForm& f) {
                             testsupport::arrange(f.game(), [](game::GameState& s) {
                                 s.aufdeck[5][5] = 1;
                                 s.anzaufdeck = 1;
                                 s.aufdeckold = s.level[5][5];
                                 s.aufdeckoldx = s.aufdeckoldy = 5;
                             });
                         }};
const Setup kComputerDue{"computer's move due", [](TMainForm& f) {
                             testsupport::arrange(
                                 f.game(), [](game::GameState& s) { s.nextmakecompi = true; });
                         }};

struct KeyCase {
    const char* name;
    const Setup* setup;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    view::Cell focus;
    std::vector<view::Cell> faceUp;  // after the keys
    int attempts = 0;
    int playerPairs = 0;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

class Keys : public ::testing::TestWithParam<KeyCase> {
protected:
    testsupport::WindowFixture fixture;
};

TEST_P(Keys, MoveTheFocusOrTurnTheCard) {
    const KeyCase& c = GetParam();
    TMainForm& form = fixture.makeMainForm();
    testsupport::arrangeColumnPairs(form.game(), 8);
    form.game().setStrength(5);
    c.setup->apply(form);
    for (const auto& [key, modifiers] : c.keys) {
        QTest::keyClick(form.PaintBox1, static_cast<Qt::Key>(key), modifiers);
    }
    EXPECT_EQ(form.keyboardFocus(), c.focus)
        << "focus at " << form.keyboardFocus().x << "," << form.keyboardFocus().y;
    std::vector<view::Cell> up;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (form.game().state().aufdeck[x][y] != 0) {
                up.push_back({x, y});
            }
        }
    }
    EXPECT_EQ(up, c.faceUp);
    EXPECT_EQ(form.game().state().anzzuege, c.attempts);
    EXPECT_EQ(form.game().state().anzaufgedeckt, c.playerPairs);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    ::testing::Values(
        KeyCase{"ArrowsMoveWithoutTurning",
                &kColumnPairs,
                {{Qt::Key_Right, kNone}, {Qt::Key_Right, kNone}, {Qt::Key_Down, kNone}},
                {2, 1},
                {}},
        KeyCase{
            "KeypadArrowsMoveToo", &kColumnPairs, {{Qt::Key_Down, Qt::KeypadModifier}}, {0, 1}, {}},
        KeyCase{"LeftAndUpStayAtTheEdge",
                &kColumnPairs,
                {{Qt::Key_Left, kNone}, {Qt::Key_Up, kNone}},
                {0, 0},
                {}},
        KeyCase{"EndThenRightStaysOnTheLastCard",
                &kColumnPairs,
                {{Qt::Key_End, kNone}, {Qt::Key_Right, kNone}},
                {7, 7},
                {}},
        KeyCase{"RightSkipsEmptyCells", &kRowZeroGaps, {{Qt::Key_Right, kNone}}, {3, 0}, {}},
        KeyCase{"HomeGoesBackToTheFirstCard",
                &kRowZeroGaps,
                {{Qt::Key_End, kNone}, {Qt::Key_Home, kNone}},
                {0, 0},
                {}},
        KeyCase{"SpaceTurnsTheFocusedCard",
                &kColumnPairs,
                {{Qt::Key_Right, kNone}, {Qt::Key_Space, kNone}},
                {1, 0},
                {{1, 0}}},
        KeyCase{"SpaceThenReturnOnAPairTakesIt",
                &kColumnPairs,
                {{Qt::Key_Space, kNone}, {Qt::Key_Down, kNone}, {Qt::Key_Return, kNone}},
                {0, 1},
                {},
                1,
                1},
        KeyCase{"KeypadEnterTurnsToo",
                &kColumnPairs,
                {{Qt::Key_Enter, Qt::KeypadModifier}},
                {0, 0},
                {{0, 0}}},
        KeyCase{"AfterAMissOnlyTheFrameMoves",
                &kColumnPairs,
                {{Qt::Key_Space, kNone},
                 {Qt::Key_Right, kNone},
                 {Qt::Key_Space, kNone},
                 {Qt::Key_Down, kNone},
                 {Qt::Key_Space, kNone}},
                {1, 1},
                {},
                1},
        KeyCase{"ComputersMoveDueOnlyTheFrameMoves",
                &kComputerDue,
                {{Qt::Key_Right, kNone}, {Qt::Key_Space, kNone}},
                {1, 0},
                {}},
        KeyCase{"TurningAFaceUpCardDoesNothing",
                &kFirstCardUp,
                {{Qt::Key_End, kNone},
                 {Qt::Key_Up, kNone},
                 {Qt::Key_Up, kNone},
                 {Qt::Key_Left, kNone},
                 {Qt::Key_Left, kNone},
                 {Qt::Key_Space, kNone}},
                {5, 5},
                {{5, 5}}},
        KeyCase{"TurningWhereAPairWasTakenDoesNothing",
                &kColumnPairs,
                {{Qt::Key_Space, kNone},
                 {Qt::Key_Down, kNone},
                 {Qt::Key_Space, kNone},
                 {Qt::Key_Space, kNone}},
                {0, 1},
                {},
                1,
                1},
        KeyCase{"KeysWithCtrlOrAltAreNotBoardKeys",
                &kColumnPairs,
                {{Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Space, Qt::AltModifier}},
                {0, 0},
                {}}),
    [](const auto& row) { return std::string(row.param.name); });

struct KeyboardWindow : ::testing::Test {
    testsupport::WindowFixture fixture;
    TMainForm* form = nullptr;
    void SetUp() override {
        form = &fixture.makeMainForm();
        testsupport::arrangeColumnPairs(form->game(), 8);
        form->game().setStrength(5);
    }
    void key(int k) { QTest::keyClick(form->PaintBox1, static_cast<Qt::Key>(k)); }
    // The colour shown in the middle of the gap right of card (x, y).
    QRgb gapRightOf(int x, int y) const {
        const view::CellRect r = fixture.cellRect(x, y);
        return form->PaintBox1->LastFrame().pixel(r.right + 2, (r.top + r.bottom) / 2);
    }
    QImage card(int x, int y) const {
        const view::CellRect r = fixture.cellRect(x, y);
        return form->PaintBox1->LastFrame().copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
};

TEST_F(KeyboardWindow, FrameShowsOnceAKeyIsUsedAndGoesAtTheNextPress) {
    const QRgb green = qRgb(0, 128, 0);
    const QImage cardBefore = card(1, 0);
    EXPECT_EQ(gapRightOf(1, 0), green) << "no frame before any key";
    EXPECT_FALSE(form->keyboardFocusShown());
    key(Qt::Key_Right);
    EXPECT_NE(gapRightOf(1, 0), green) << "the frame is drawn at once";
    EXPECT_EQ(card(1, 0), cardBefore) << "the card itself is painted as before";
    fixture.press(fixture.cellCentre(4, 4));
    EXPECT_EQ(gapRightOf(1, 0), green);
    EXPECT_EQ(gapRightOf(4, 4), green) << "no frame around the pressed card either";
    EXPECT_FALSE(form->keyboardFocusShown());
    EXPECT_EQ(form->keyboardFocus(), (view::Cell{4, 4})) << "keys go on from the pressed card";
    key(Qt::Key_Right);
    EXPECT_NE(gapRightOf(5, 4), green);
}

TEST_F(KeyboardWindow, TheFirstKeyOnAnUnturnableCardStillShowsTheFrame) {
    testsupport::arrange(form->game(), [](game::GameState& s) { s.level[0][0] = 0; });
    form->PaintBox1Paint();
    key(Qt::Key_Space);
    EXPECT_NE(gapRightOf(0, 0), qRgb(0, 128, 0));
}

TEST_F(KeyboardWindow, FocusReturnsToTheTopLeftAfterEachDeal) {
    key(Qt::Key_End);
    form->N4x4Karten1->action()->trigger();
    EXPECT_EQ(form->keyboardFocus(), (view::Cell{0, 0}));

    // The last pair of a game, taken with the keyboard: the new board starts top-left too.
    testsupport::arrange(form->game(), [](game::GameState& s) {
        testsupport::arrangeColumnPairs(s, 4);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                s.level[x][y] = x == 3 && y >= 2 ? 8 : 0;
            }
        }
        s.anzaufgedeckt = 7;
    });
    key(Qt::Key_End);
    key(Qt::Key_Space);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    ASSERT_EQ(fixture.results.size(), 1);
    EXPECT_EQ(form->keyboardFocus(), (view::Cell{0, 0}));
    EXPECT_EQ(form->game().state().level[0][0] != 0, true) << "a new board was dealt";
}

TEST_F(KeyboardWindow, AWholeGameIsWonWithTheKeyboardAlone) {
    form->N4x4Karten1->action()->trigger();
    testsupport::arrangeColumnPairs(form->game(), 4);
    form->Computergegneraktivieren1->SetChecked(false);
    // Column by column: Space on the top card of a pair, Down, Space on its partner.
    for (int x = 0; x < 4; ++x) {
        for (int pairRow = 0; pairRow < 4; pairRow += 2) {
            for (int i = 0; i < 8 && form->keyboardFocus() != view::Cell{x, pairRow}; ++i) {
                const view::Cell at = form->keyboardFocus();
                key(at.y < pairRow   ? Qt::Key_Down
                    : at.y > pairRow ? Qt::Key_Up
                    : at.x < x       ? Qt::Key_Right
                                     : Qt::Key_Left);
            }
            ASSERT_EQ(form->keyboardFocus(), (view::Cell{x, pairRow}));
            key(Qt::Key_Space);
            key(Qt::Key_Down);
            key(Qt::Key_Space);
        }
    }
    ASSERT_EQ(fixture.results.size(), 1);
    EXPECT_TRUE(fixture.results[0].contains(QStringLiteral("8")))
        << fixture.results[0].toStdString();
}

TEST_F(KeyboardWindow, F10OpensOptionenAndArrowsAndReturnChooseAnItem) {
    QTest::keyClick(form, Qt::Key_F10);
    QMenuBar* bar = form->MainMenu1->menuBar();
    ASSERT_EQ(bar->activeAction(), form->Optionen1->menu()->menuAction());
    QMenu* optionen = form->Optionen1->menu();
    ASSERT_TRUE(optionen->isVisible());
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(optionen, Qt::Key_Down);
    }
    QTest::keyClick(optionen, Qt::Key_Return);
    EXPECT_EQ(form->game().state().levelsize, 4) << "the third item is \"4 x 4 Karten\"";
    EXPECT_FALSE(optionen->isVisible());
    EXPECT_EQ(form->Optionen1->Caption(), QStringLiteral("Optionen")) << "captions unchanged";
}

// Alt pressed and released alone as X11 brings it to the window: the press's shortcut check, the
// press and the release, each spontaneous (QTest's key clicks are replayed keys, whose shortcut
// check is not). A modifier key's event reports its own modifier flipped: the check and the
// release report Alt.
void pressAltAlone(QWidget& form) {
    const std::pair<QEvent::Type, Qt::KeyboardModifiers> keyboard[] = {
        {QEvent::ShortcutOverride, Qt::NoModifier},
        {QEvent::KeyPress, Qt::AltModifier},
        {QEvent::KeyRelease, Qt::NoModifier}};
    for (const auto& [type, modifiers] : keyboard) {
        QKeyEvent alt(type, Qt::Key_Alt, modifiers);
        QSpontaneKeyEvent::setSpontaneous(&alt);
        qApp->notify(form.windowHandle(), &alt);
    }
}

TEST_F(KeyboardWindow, AltAloneHighlightsTheMenuBar) {
    pressAltAlone(*form);
    QMenuBar* bar = form->MainMenu1->menuBar();
    EXPECT_EQ(bar->activeAction(), form->Optionen1->menu()->menuAction());
    EXPECT_FALSE(form->Optionen1->menu()->isVisible()) << "highlighted, not opened";
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(bar->activeAction(), nullptr);
}

// Entering the bar with F10 or with Alt alone: the bar keeps the focus while Right moves to
// the next menu, so a screen reader follows the menus and never hears the board in between;
// Escape hands the focus back to the board.
struct MenuOpener {
    const char* name;
    std::pair<int, Qt::KeyboardModifiers> key;  // pressed on the board
};

struct MenuBarFocus : KeyboardWindow, ::testing::WithParamInterface<MenuOpener> {};

INSTANTIATE_TEST_SUITE_P(Openers, MenuBarFocus,
                         ::testing::Values(MenuOpener{"F10", {Qt::Key_F10, Qt::NoModifier}},
                                           MenuOpener{"AltAlone", {Qt::Key_Alt, Qt::AltModifier}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_P(MenuBarFocus, StaysOnTheBarThenGoesBackToTheBoard) {
    form->PaintBox1->setFocus();
    QMenuBar* bar = form->MainMenu1->menuBar();
    // Keys go where the keyboard is: an open menu, or else the widget with the focus.
    const auto press = [](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(k), modifiers);
    };
    std::vector<QWidget*> focused;
    QObject listening;  // goes before `focused` does
    QObject::connect(qApp, &QApplication::focusChanged, &listening,
                     [&focused](QWidget*, QWidget* now) { focused.push_back(now); });

    if (GetParam().key.first == Qt::Key_Alt) {
        pressAltAlone(*form);
    } else {
        press(GetParam().key.first, GetParam().key.second);
    }
    press(Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), form->Hilfe1->menu()->menuAction());
    EXPECT_EQ(QApplication::focusWidget(), bar)
        << QApplication::focusWidget()->metaObject()->className();
    EXPECT_EQ(std::count(focused.begin(), focused.end(), form->PaintBox1), 0)
        << "the board had the focus for a moment";

    press(Qt::Key_Escape);
    if (QApplication::focusWidget() == bar) {
        press(Qt::Key_Escape);  // the first one closed an open menu
    }
    EXPECT_EQ(QApplication::focusWidget(), form->PaintBox1);
    EXPECT_EQ(bar->activeAction(), nullptr);
}

// A screen reader's bridge holds each key until the reader has seen it, then posts it to the
// window it was first meant for: two Escapes typed quickly into an open menu both come to that
// menu's window, the second after the first has closed it. The second still leaves the bar.
TEST_F(KeyboardWindow, AnEscapeThatComesAfterItsMenuClosedStillLeavesTheBar) {
    form->PaintBox1->setFocus();
    QTest::keyClick(form, Qt::Key_F10);
    QMenu* optionen = form->Optionen1->menu();
    ASSERT_TRUE(optionen->isVisible());
    QWindow* meantFor = optionen->windowHandle();
    for (int i = 0; i < 2; ++i) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QCoreApplication::postEvent(meantFor,
                                        new QKeyEvent(type, Qt::Key_Escape, Qt::NoModifier));
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(form->focusWidget(), form->PaintBox1);
    EXPECT_EQ(form->MainMenu1->menuBar()->activeAction(), nullptr);
}

// The same bridge posts Alt's press and release again once the reader has seen them, and Qt
// checks the posted press for shortcuts once more. On a busy machine both come after the live
// release has selected the bar: the bar stays selected.
TEST_F(KeyboardWindow, AltHandedOnLateSelectsTheBarOnce) {
    form->PaintBox1->setFocus();
    QMenuBar* bar = form->MainMenu1->menuBar();
    pressAltAlone(*form);
    ASSERT_EQ(form->focusWidget(), bar);
    for (const auto& [type, modifiers] : {std::pair{QEvent::KeyPress, Qt::AltModifier},
                                          std::pair{QEvent::KeyRelease, Qt::NoModifier}}) {
        QCoreApplication::postEvent(form->windowHandle(),
                                    new QKeyEvent(type, Qt::Key_Alt, modifiers));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(form->focusWidget(), bar);
    EXPECT_EQ(bar->activeAction(), form->Optionen1->menu()->menuAction());
}

}  // namespace
