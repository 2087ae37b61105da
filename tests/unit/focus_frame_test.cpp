// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus frame lies in the gap around its card and leaves the card as it was.
#include "view/focus_frame.h"

#include <gtest/gtest.h>

#include <QImage>

namespace view {
namespace {

// Paints the keyboard focus frame onto a plain green image and reads single pixels back, so a
// pixel that is no longer green belongs to the frame. Card positions come from the same layout
// that paintFocusFrame is given. The gap beside a card is probed at device pixel ratios one and
// two, and calls with nothing to frame must leave the image unchanged.
const QRgb kGreen = qRgb(0, 128, 0);

QImage greenBoard(int width, int height, qreal ratio) {
    // The size is in device pixels, 400 by 400 for a logical 200 at ratio 2; pixel() counts in
    // these too, while a painter works in logical ones.
    QImage image(static_cast<int>(width * ratio), static_cast<int>(height * ratio),
                 QImage::Format_RGB32);
    image.fill(kGreen);
    image.setDevicePixelRatio(ratio);
    return image;
}

TEST(FocusFrame, LiesInTheGapOnePixelFromTheCardAndOnePixelFromTheNextOne) {
    const BoardLayout layout = layoutBoard(200, 200, 4, 0, false);  // cards of 43
    QImage image = greenBoard(200, 200, 1);
    paintFocusFrame(image, layout, {1, 1});
    const CellRect r = layout.cell(1, 1);
    const int middle = (r.top + r.bottom) / 2;
    // The card covers left..right - 1; column right is green, then three columns of frame.
    EXPECT_EQ(image.pixel(r.right, middle), kGreen);
    const QRgb frame = image.pixel(r.right + 1, middle);
    EXPECT_NE(frame, kGreen);
    EXPECT_EQ(image.pixel(r.right + 3, middle), frame);
    EXPECT_EQ(image.pixel(r.right + 4, middle), kGreen) << "a pixel of green before the next card";
    EXPECT_EQ(image.pixel(r.left - 1, middle), kGreen);
    EXPECT_NE(image.pixel(r.left - 2, middle), kGreen);
    EXPECT_NE(image.pixel(r.left - 4, middle), kGreen);
    EXPECT_EQ(image.pixel(r.left - 5, middle), kGreen);
    // The row middle doubles as a column here, which fits because cell 1,1 lies on the diagonal of
    // a square board.
    EXPECT_NE(image.pixel(middle, r.top - 3), kGreen);
    EXPECT_NE(image.pixel(middle, r.bottom + 3), kGreen);
    for (int x = r.left; x < r.right; ++x) {
        for (int y = r.top; y < r.bottom; ++y) {
            ASSERT_EQ(image.pixel(x, y), kGreen) << "the card's own pixels stay untouched";
        }
    }
}

TEST(FocusFrame, KeepsItsLogicalWidthAtDevicePixelRatioTwo) {
    const BoardLayout layout = layoutBoard(200, 200, 4, 0, false);
    QImage image = greenBoard(200, 200, 2);
    paintFocusFrame(image, layout, {0, 0});
    const CellRect r = layout.cell(0, 0);
    const int middle = r.top + r.bottom;  // the card's middle row in device pixels
    int frameColumns = 0;
    for (int x = 2 * r.right; x < 2 * (r.right + kGap); ++x) {
        frameColumns += image.pixel(x, middle) != kGreen;
    }
    EXPECT_EQ(frameColumns, 6) << "three logical pixels are six device pixels";
    EXPECT_EQ(image.pixel(2 * r.right + 1, middle), kGreen);
    EXPECT_NE(image.pixel(2 * r.right + 2, middle), kGreen);
}

TEST(FocusFrame, NothingForACellOutsideTheBoardOrCardsWithoutArea) {
    QImage image = greenBoard(100, 60, 1);
    // A QImage copy shares its pixels until one side is written, so painting would detach image
    // and leave this one green.
    const QImage before = image;
    paintFocusFrame(image, layoutBoard(100, 60, 8, 150, false), {0, 0});
    // Columns run from 0 to 3 on a board of four, so 4 is the first one outside.
    paintFocusFrame(image, layoutBoard(200, 200, 4, 0, false), {4, 0});
    EXPECT_EQ(image, before);
}

}  // namespace
}  // namespace view
