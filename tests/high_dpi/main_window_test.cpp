// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR, set before this test
// program, a program of its own, makes its QApplication): the frame has the screen's pixels and
// is shown pixel for pixel, cards show detail finer than a logical pixel, presses stay in
// logical pixels, and a change of screen draws the board afresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <memory>

#include "app/main_form.h"
#include "support/jpeg_fixtures.h"
#include "support/window_fixture.h"
#include "toolkit/drawing/canvas.h"
#include "toolkit/forms/paint_box.h"
#include "view/board_painter.h"

namespace {

// Before any test runs, so before the one QApplication is made: a screen of 1600 x 1200 pixels
// (800 x 600 logical), on which the window fits at its designed size.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "2") &&
                     qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DUOMIRA_HIGH_DPI_SCREEN);

struct HighDpiWindow : ::testing::Test {
    testsupport::WindowFixture fixture;
    TMainForm* form = nullptr;
    void SetUp() override {
        ASSERT_TRUE(kScaled);
        form = &fixture.makeMainForm();
        ASSERT_EQ(form->PaintBox1->DevicePixelRatio(), 2);
    }
    const QImage& frame() const { return form->PaintBox1->LastFrame(); }
};

TEST_F(HighDpiWindow, TheFrameHasTheScreensPixelsAndIsShownPixelForPixel) {
    const QSize surface = form->PaintBox1->size();
    EXPECT_EQ(surface, QSize(754, 578)) << "the window keeps its logical size";
    ASSERT_EQ(frame().size(), surface * 2);
    EXPECT_EQ(frame().devicePixelRatio(), 2);
    const QImage shown = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), frame().size());
    EXPECT_EQ(shown, frame());
}

TEST_F(HighDpiWindow, CardPicturesShowDetailFinerThanALogicalPixel) {
    form->bilder()[0] = std::make_unique<toolkit::TBitmap>();
    form->bilder()[0]->image() = testsupport::noisePicture(480, 480, 5);
    form->PaintBox1Paint();
    const view::CellRect card = fixture.cellRect(0, 0);
    const int inset = toolkit::toDevicePixels(3, 2);
    int blocks = 0, uniform = 0;
    for (int y = 2 * card.top + inset; y + 1 < 2 * card.bottom - inset; y += 2) {
        for (int x = 2 * card.left + inset; x + 1 < 2 * card.right - inset; x += 2) {
            const QRgb p = frame().pixel(x, y);
            ++blocks;
            uniform += p == frame().pixel(x + 1, y) && p == frame().pixel(x, y + 1) &&
                       p == frame().pixel(x + 1, y + 1);
        }
    }
    ASSERT_GT(blocks, 1000);
    EXPECT_LT(uniform * 10, blocks) << "the picture is a logical-size picture doubled";
}

TEST_F(HighDpiWindow, PressesFindTheCardsInLogicalPixels) {
    const int attempts = form->game().state().anzaufdeck;
    fixture.press(fixture.cellCentre(5, 6));
    EXPECT_EQ(form->game().state().aufdeck[5][6], 1);
    EXPECT_NE(form->game().state().anzaufdeck, attempts);
}

TEST_F(HighDpiWindow, TheOneFrameIsDrawnOverWhileItsSizeHolds) {
    const uchar* pixels = frame().constBits();
    form->PaintBox1Paint();
    form->PaintBox1Paint();
    EXPECT_EQ(frame().constBits(), pixels);
}

TEST_F(HighDpiWindow, AChangeOfScreenDrawsTheBoardAfresh) {
    int paints = 0;
    const auto paint = form->PaintBox1->OnPaint;
    form->PaintBox1->OnPaint = [&] {
        ++paints;
        paint();
    };
    QEvent changed(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(form->PaintBox1, &changed);
    QApplication::processEvents();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(frame().devicePixelRatio(), form->PaintBox1->DevicePixelRatio());
}

}  // namespace
