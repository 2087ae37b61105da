// SPDX-License-Identifier: GPL-3.0-or-later
// A platform that places windows itself (Wayland): the stored size and state are applied, the
// stored position is kept for the next save and never replaced by where the platform says the
// window is.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "support/qt_app.h"
#include "toolkit/settings/qt_window_placement.h"

namespace {

using toolkit::PlacementRect;
using toolkit::QtWindowPlacement;

struct PlatformRow {
    const char* name;
    bool places;
};

class PlatformTest : public testing::TestWithParam<PlatformRow> {};

TEST_P(PlatformTest, OnlyWaylandPlacesItself) {
    EXPECT_EQ(toolkit::platformPlacesWindows(QString::fromLatin1(GetParam().name)),
              GetParam().places);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlatformTest,
                         testing::Values(PlatformRow{"xcb", true}, PlatformRow{"offscreen", true},
                                         PlatformRow{"wayland", false},
                                         PlatformRow{"wayland-egl", false},
                                         PlatformRow{"wayland-xcomposite-glx", false}),
                         [](const auto& row) {
                             QString name = QString::fromLatin1(row.param.name);
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

struct UnplacedForm {
    UnplacedForm() { form.move(7, 9); }
    void showAndSettle() {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
    }
    // The client size grown by the frame.
    QSize outerSize() const { return form.size().grownBy(form.windowHandle()->frameMargins()); }
    bool hasApp = (testsupport::ensureQtApp(), true);
    QWidget form;
};

toolkit::WindowPlacement placementWithNormal(PlacementRect normal) {
    toolkit::WindowPlacement placement;
    placement.normal = normal;
    return placement;
}

// The size comes back, the window stays where the platform put it, and the corner saved is the
// one stored, also far off every screen (a monitor of the X11 session now gone).
TEST(UnplacedWindow, AppliesTheSizeAndKeepsTheStoredCorner) {
    for (const PlacementRect normal :
         {PlacementRect{100, 50, 500, 350}, PlacementRect{-9000, 4000, -8600, 4300}}) {
        UnplacedForm w;
        QtWindowPlacement target(&w.form, false);
        target.applyPlacement(placementWithNormal(normal));
        w.showAndSettle();
        EXPECT_EQ(w.outerSize(), QSize(400, 300));
        EXPECT_EQ(w.form.pos(), QPoint(7, 9)) << "moved on a platform that places it";
        EXPECT_EQ(target.placement().normal, normal);
        // A size the user gives it is saved with the stored corner.
        w.form.resize(350, 250);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.form.size() == QSize(350, 250); }));
        const QSize outer = w.outerSize();
        EXPECT_EQ(target.placement().normal,
                  (PlacementRect{normal.left, normal.top, normal.left + outer.width(),
                                 normal.top + outer.height()}));
    }
}

// A Wayland compositor's configures after the first frame carry that frame's size, and the
// program follows them; a size given after the first frame would be undone.
class FirstFrameForm : public QWidget {
public:
    QSize firstFrame;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (firstFrame.isEmpty()) {
            firstFrame = size();
        }
        QWidget::paintEvent(event);
    }
};

struct FrameRow {
    const char* name;
    bool placesWindows;
    bool framed;  // the platform's frame margins, none when frameless
};

class FrameTest : public testing::TestWithParam<FrameRow> {};

// Restored and saved unchanged, with the frame counted both ways, on a platform that places
// windows and on one whose compositor keeps to the size of the window's first frame.
TEST_P(FrameTest, StoredRectangleRoundTrips) {
    testsupport::ensureQtApp();
    const FrameRow& row = GetParam();
    FirstFrameForm form;
    if (!row.framed) {
        form.setWindowFlag(Qt::FramelessWindowHint);
    }
    QtWindowPlacement target(&form, row.placesWindows);
    const PlacementRect stored{100, 50, 500, 350};
    target.applyPlacement(placementWithNormal(stored));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.firstFrame.isEmpty(); }));
    QCoreApplication::processEvents();
    if (!row.placesWindows) {
        form.resize(form.firstFrame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == form.firstFrame; }));
    }
    const QMargins frame = form.windowHandle()->frameMargins();
    EXPECT_EQ(frame.isNull(), !row.framed) << "the frame margins are not the row's";
    EXPECT_EQ(form.size().grownBy(frame), QSize(400, 300));
    const PlacementRect saved = target.placement().normal;
    EXPECT_EQ(QSize(saved.right - saved.left, saved.bottom - saved.top), QSize(400, 300));
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameTest,
                         testing::Values(FrameRow{"placing_framed", true, true},
                                         FrameRow{"placing_frameless", true, false},
                                         FrameRow{"compositor_framed", false, true},
                                         FrameRow{"compositor_frameless", false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Nothing stored (a first run there): the corner saved is that of the rectangle centred on the
// work area, not the 0,0 the platform reports.
TEST(UnplacedWindow, WithNothingStoredSavesTheCentredCorner) {
    UnplacedForm w;
    w.form.resize(400, 300);
    QtWindowPlacement target(&w.form, false);
    w.showAndSettle();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const PlacementRect saved = target.placement().normal;
    const QRect outer(saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top);
    EXPECT_EQ(outer.size(), w.outerSize());
    EXPECT_LE((outer.center() - area.center()).manhattanLength(), 2);
}

// Where the platform places windows on request, the stored corner is applied as before.
TEST(UnplacedWindow, APlacingPlatformMovesTheWindow) {
    UnplacedForm w;
    QtWindowPlacement target(&w.form, true);
    target.applyPlacement(placementWithNormal({100, 50, 500, 350}));
    w.showAndSettle();
    EXPECT_EQ(w.form.frameGeometry(), QRect(100, 50, 400, 300));
    EXPECT_EQ(target.placement().normal, (PlacementRect{100, 50, 500, 350}));
}

}  // namespace
