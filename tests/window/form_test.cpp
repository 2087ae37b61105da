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

}  // namespace
