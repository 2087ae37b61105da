// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window under abuse: sizes from 1 x 1 to very large, a resize in the middle of a
// hold, and a long run of menu choices, presses, time and resizes in random order. Nothing may
// reach the error box, break the game's rules or leave it stuck.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/main_form.h"
#include "game/game_rules.h"
#include "services/virtual_clock.h"
#include "support/recording_host.h"
#include "support/window_fixture.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/paint_box.h"
#include "view/board_painter.h"

namespace {

struct WindowUnderAbuse {
    testsupport::WindowFixture fixture;
    services::VirtualClock& clock = fixture.clock;
    TMainForm* form = nullptr;

    WindowUnderAbuse() { form = &fixture.makeMainForm(); }
    WindowUnderAbuse(const WindowUnderAbuse&) = delete;
    WindowUnderAbuse& operator=(const WindowUnderAbuse&) = delete;

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { fixture.press(at, button); }
    QPoint centre(int x, int y) const { return fixture.cellCentre(x, y); }
    void resize(int width, int height) {
        form->resize(width, height);
        QApplication::processEvents();
    }
    // What the surface shows after a paint: a frame of its size, or none when it has no pixels
    // (a surface without pixels gets no paint event, so its last frame stays as it was).
    bool frameFitsSurface() const {
        const QSize surface = form->PaintBox1->size();
        return surface.isEmpty() || form->PaintBox1->LastFrame().size() == surface;
    }
    // Anything that went wrong so far, or "".
    std::string trouble() const {
        if (!fixture.errors.messages.isEmpty()) {
            return "error box: " +
                   fixture.errors.messages.join(QStringLiteral(" / ")).toStdString();
        }
        if (const std::string broken = game::brokenRule(form->game().state(), !clock.holding());
            !broken.empty()) {
            return broken;
        }
        if (form->game().state().nextmakecompi && clock.nextDue() < 0) {
            return "the computer's move is due but no timer will start it";
        }
        return {};
    }
    // After whatever came before, a normal window still plays: a press turns a face-down card.
    void expectStillPlays() {
        resize(754, 600);
        clock.advance(10000);
        ASSERT_FALSE(form->game().state().nextmakecompi) << "the computer's move never came";
        for (int x = 0; x < form->game().state().levelsize; ++x) {
            for (int y = 0; y < form->game().state().levelsize; ++y) {
                if (form->game().state().level[x][y] != 0 &&
                    form->game().state().aufdeck[x][y] == 0) {
                    const int half = form->game().state().anzaufdeck;
                    const int attempts = form->game().state().anzzuege;
                    press(centre(x, y));
                    EXPECT_TRUE(form->game().state().anzaufdeck != half ||
                                form->game().state().anzzuege != attempts)
                        << "a press was lost";
                    return;
                }
            }
        }
    }
};

// --- Sizes from a single pixel to far beyond a screen.

struct SizeRow {
    const char* name;
    int width;
    int height;
};
void PrintTo(const SizeRow& row, std::ostream* os) {
    *os << row.name;
}

class WindowSizes : public testing::TestWithParam<SizeRow> {};

TEST_P(WindowSizes, PaintPressesMenusAndPlayGoOn) {
    WindowUnderAbuse w;
    w.resize(GetParam().width, GetParam().height);
    const QSize surface = w.form->PaintBox1->size();
    EXPECT_TRUE(w.frameFitsSurface()) << "the frame on the screen is drawn for this size";

    const std::vector<QPoint> points{{0, 0},
                                     {surface.width() / 2, surface.height() / 2},
                                     {surface.width() - 1, surface.height() - 1},
                                     w.centre(0, 0),
                                     w.centre(7, 7)};
    for (const QPoint at : points) {
        w.press(at);
        ASSERT_EQ(w.trouble(), "") << "press at " << at.x() << "," << at.y();
    }
    for (toolkit::TMenuItem* item :
         {w.form->BenutzevollenBildschirm1, w.form->N4x4Karten1, w.form->Allesaufdecken1,
          w.form->N8x8Karten1, w.form->BenutzevollenBildschirm1}) {
        item->action()->trigger();
        w.press(w.centre(1, 1));
        w.clock.advance(3000);
        ASSERT_EQ(w.trouble(), "") << item->Caption().toStdString();
    }
    w.expectStillPlays();
    EXPECT_EQ(w.trouble(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSizes,
    testing::Values(SizeRow{"one_pixel", 1, 1}, SizeRow{"a_line_across", 2000, 1},
                    SizeRow{"a_line_down", 1, 1500}, SizeRow{"smaller_than_the_margins", 12, 40},
                    SizeRow{"very_large", 5120, 2880}, SizeRow{"very_wide_strip", 8000, 90}),
    [](const auto& row) { return std::string(row.param.name); });

// --- A resize while the user interface is held.

struct ResizeRow {
    const char* name;
    std::function<void(WindowUnderAbuse&)> startHold;
    QSize during;
};
void PrintTo(const ResizeRow& row, std::ostream* os) {
    *os << row.name;
}

void showEverything(WindowUnderAbuse& w) {
    w.form->Allesaufdecken1->action()->trigger();
}

// A miss, then the pause: the computer's move holds between its two cards.
void computersMove(WindowUnderAbuse& w) {
    testsupport::arrangeColumnPairs(w.form->game(), 8);  // (x, 0) pairs with (x, 1)
    w.press(w.centre(0, 0));
    w.press(w.centre(1, 0));
    w.clock.advance(1000);
}

class ResizeDuringHold : public testing::TestWithParam<ResizeRow> {};

TEST_P(ResizeDuringHold, LastFrameThenNewSize) {
    const ResizeRow& row = GetParam();
    WindowUnderAbuse w;
    QImage frameBefore;
    QSize frameDuring;
    bool held = false;
    // One step inside the first hold, as the window system's events arrive during a real one
    // (the user's input does not).
    w.clock.duringHold = [&](int) {
        if (held) {
            return;
        }
        held = true;
        frameBefore = w.form->PaintBox1->LastFrame();
        w.resize(row.during.width(), row.during.height());
        QApplication::processEvents();
        frameDuring = w.form->PaintBox1->LastFrame().size();
    };
    row.startHold(w);
    ASSERT_TRUE(held) << "the step did not hold";
    EXPECT_EQ(frameDuring, frameBefore.size()) << "nothing is drawn afresh during a hold";
    w.clock.advance(5000);
    QApplication::processEvents();
    const QSize surface = w.form->PaintBox1->size();
    EXPECT_EQ(w.form->PaintBox1->LastFrame().size(), surface.isEmpty() ? QSize(0, 0) : surface)
        << "after the hold the board is drawn for the new size";
    EXPECT_EQ(w.trouble(), "");
    w.expectStillPlays();
    EXPECT_EQ(w.trouble(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeDuringHold,
    testing::Values(ResizeRow{"show_all_shrunk_to_one_pixel", showEverything, {1, 1}},
                    ResizeRow{"show_all_grown_very_large", showEverything, {4000, 3000}},
                    ResizeRow{"computers_move_shrunk", computersMove, {300, 200}},
                    ResizeRow{"computers_move_to_one_pixel", computersMove, {1, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

// --- A thousand events in random order.

// Every menu item a player can choose (no separators, no submenu headers).
std::vector<toolkit::TMenuItem*> choosableItems(TMainForm& form) {
    std::vector<toolkit::TMenuItem*> items;
    for (toolkit::TMenuItem* menu : {form.Optionen1, form.Hilfe1}) {
        for (toolkit::TMenuItem* item : menu->Items()) {
            if (!item->IsSeparator()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

class WindowSoak : public testing::TestWithParam<unsigned> {};

TEST_P(WindowSoak, AThousandRandomStepsNeverBreakOrStickTheGame) {
    const unsigned seed = GetParam();
    WindowUnderAbuse w;
    w.fixture.random.fallback.seed(seed);
    w.fixture.application->CreateForm(AboutBox);
    std::mt19937 chooser(seed);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(chooser); };
    const std::vector<toolkit::TMenuItem*> items = choosableItems(*w.form);
    ASSERT_EQ(items.size(), 17u);
    // "Spieler...": a table of one to four, as if typed into the dialog.
    w.form->AskPlayers = [&](const app::Players&) {
        app::Players table;
        table.count = pick(game::kMaxPeople) + 1;
        return std::optional<app::Players>(table);
    };
    constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

    int aboutShown = 0;
    for (int event = 0; event < 1000; ++event) {
        const int what = pick(100);
        std::string did;
        if (what < 40) {
            const int n = w.form->game().state().levelsize;
            w.press(w.centre(pick(n), pick(n)), kButtons[pick(3)]);
            did = "press on a card";
        } else if (what < 48) {
            const QSize s = w.form->PaintBox1->size();
            w.press({pick(s.width() + 20) - 10, pick(s.height() + 20) - 10});
            did = "press anywhere";
        } else if (what < 52) {
            const int n = w.form->game().state().levelsize;
            const QPoint at = w.centre(pick(n), pick(n));
            QTest::mouseClick(w.form->PaintBox1, Qt::LeftButton, {}, at);
            QTest::mouseDClick(w.form->PaintBox1, Qt::LeftButton, {}, at);
            did = "double click";
        } else if (what < 72) {
            w.clock.advance(pick(3000));
            did = "time";
        } else if (what < 92) {
            toolkit::TMenuItem* item = items[static_cast<std::size_t>(pick(17))];
            if (item == w.form->ber1) {
                // The dialog is modal: it is closed from inside its own event loop.
                QTimer::singleShot(0, AboutBox, [] { AboutBox->close(); });
                ++aboutShown;
            }
            item->action()->trigger();
            did = "menu " + item->Caption().toStdString();
        } else if (what < 97) {
            w.resize(1 + pick(1600), 1 + pick(1200));
            ASSERT_TRUE(w.frameFitsSurface())
                << "event " << event << ": the frame does not follow the size";
            did = "resize";
        } else {
            w.form->PaintBox1->update();
            QApplication::processEvents();
            did = "paint";
        }
        ASSERT_EQ(w.trouble(), "") << "seed " << seed << ", event " << event << " (" << did << ")";
        ASSERT_FALSE(AboutBox->isVisible()) << "the Info dialog stayed open";
    }
    EXPECT_GT(aboutShown, 0) << "the run should open the Info dialog too";
    w.expectStillPlays();
    EXPECT_EQ(w.trouble(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, WindowSoak, testing::Values(1u, 2u, 3u));

}  // namespace
