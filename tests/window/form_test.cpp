// SPDX-License-Identifier: GPL-3.0-or-later
// A form centred on the screen when first shown: on the screen's work area whatever its
// designed size.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "support/qt_app.h"
#include "toolkit/forms/form.h"

namespace {

struct CentredCase {
    const char* name;
    QSize extra;  // the designed size less the work area's
};

struct CentredForm : ::testing::TestWithParam<CentredCase> {};

INSTANTIATE_TEST_SUITE_P(Sizes, CentredForm,
                         ::testing::Values(CentredCase{"Smaller", {-200, -150}},
                                           CentredCase{"Wider", {300, -150}},
                                           CentredCase{"Taller", {-200, 250}},
                                           CentredCase{"LargerBothWays", {300, 250}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A small screen at a large scale can be smaller than the window was designed: centred at its
// full size, its title bar and menu would be off the screen.
TEST_P(CentredForm, LiesWithinTheWorkArea) {
    testsupport::ensureQtApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    toolkit::TForm form;
    const QSize designed = area.size() + GetParam().extra;
    form.resize(designed);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect shown = form.frameGeometry();
    EXPECT_TRUE(area.contains(shown))
        << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x' << shown.height();
    const QSize margins = shown.size() - form.size();
    EXPECT_EQ(shown.size(), (designed + margins).boundedTo(area.size()))
        << "no smaller than needed";
    EXPECT_LE((shown.center() - area.center()).manhattanLength(), 2);
}

// Centred by the frame: the whole outer rectangle is on the work area and its centre on the
// area's, the client made smaller where the frame would not fit otherwise.
struct FramedCase {
    const char* name;
    QRect area;
    QSize minimum;
    QRect client;  // expected
};

struct FramedCentring : ::testing::TestWithParam<FramedCase> {};

// A window manager's frame as openbox draws it: a 20-pixel title bar, one-pixel borders.
const QMargins kFrame(1, 20, 1, 1);

INSTANTIATE_TEST_SUITE_P(
    Screens, FramedCentring,
    ::testing::Values(
        FramedCase{"Large", {0, 0, 1280, 1024}, {}, {262, 221, 754, 600}},
        FramedCase{"TitleBarOnThe800x600", {0, 0, 800, 600}, {}, {22, 20, 754, 579}},
        FramedCase{"FittedInto640x480", {0, 0, 640, 480}, {}, {1, 20, 638, 459}},
        FramedCase{"BelowAPanel", {0, 30, 1280, 994}, {}, {262, 236, 754, 600}},
        FramedCase{"NoSmallerThanTheMinimum", {0, 0, 640, 480}, {700, 500}, {1, 20, 700, 500}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_P(FramedCentring, CentresAndFitsTheOuterRect) {
    EXPECT_EQ(toolkit::centredClientRect(GetParam().area, {754, 600}, kFrame, GetParam().minimum),
              GetParam().client);
}

}  // namespace
