// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of a paint surface: drawn over in its own buffer while a window is dragged smaller,
// never under a copy of an earlier frame.
#include <gtest/gtest.h>

#include <QImage>

#include "toolkit/drawing/bitmap.h"

namespace bitmap_frame_test {
namespace {

using toolkit::TBitmap;

// SetFrameSize takes logical sizes and a pixel ratio, and these tests pin when it may keep its
// pixel memory: for a slightly smaller frame, but not for a far smaller one, nor while a copy
// still shows the earlier frame. Here 396 x 296 at ratio 2 makes 792 x 592 pixels, which fit the
// 800 x 600 buffer, so the address of the first pixel stays the same.
TEST(BitmapFrame, ASmallerSizeIsDrawnInTheSameBufferAndAFarSmallerOneGetsItsOwn) {
    TBitmap frame;
    frame.SetFrameSize(400, 300, 2);
    const uchar* const first = frame.image().constBits();
    frame.SetFrameSize(396, 296, 2);
    EXPECT_EQ(frame.image().size(), QSize(792, 592));
    EXPECT_EQ(frame.image().devicePixelRatio(), 2);
    EXPECT_EQ(frame.image().constBits(), first) << "a step smaller needs no new memory";

    frame.SetFrameSize(100, 100, 2);
    EXPECT_EQ(frame.image().size(), QSize(200, 200));
    EXPECT_NE(frame.image().constBits(), first) << "a far smaller frame keeps no large buffer";

    // 240 pixels are wider than the 200 of the buffer just made, so the frame has to grow again.
    frame.SetFrameSize(120, 100, 2);
    EXPECT_EQ(frame.image().size(), QSize(240, 200)) << "a larger size than the buffer holds";
}

TEST(BitmapFrame, ACopyOfAnEarlierFrameKeepsItsPixelsWhenTheFrameIsDrawnOver) {
    TBitmap frame;
    frame.SetFrameSize(40, 30, 1);
    frame.image().fill(qRgb(10, 20, 30));
    // A QImage copy shares its pixels until one side is written to, so shot still points at the
    // frame's buffer here.
    const QImage shot = frame.image();
    // One step smaller is the case in which the buffer would be reused; with shot still holding
    // it, drawing there would turn the copy red.
    frame.SetFrameSize(39, 29, 1);
    frame.image().fill(qRgb(200, 0, 0));
    EXPECT_EQ(shot.size(), QSize(40, 30));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(shot.pixel(39, 29), qRgb(10, 20, 30));
    EXPECT_EQ(frame.image().pixel(38, 28), qRgb(200, 0, 0));
}

TEST(BitmapFrame, AFrameTakenAwayOutlivesItsBitmap) {
    QImage card;
    {
        TBitmap bitmap;
        bitmap.SetFrameSize(30, 20, 1.5);
        bitmap.image().fill(qRgb(1, 2, 3));
        // Moves the picture out without copying; the bitmap dies at the end of the block, and the
        // pixels have to live on in card.
        card = std::move(bitmap.image());
    }
    // 30 x 20 at ratio 1.5 makes 45 x 30 pixels, so (44, 29) is the last one.
    ASSERT_EQ(card.size(), QSize(45, 30));
    EXPECT_EQ(card.pixel(44, 29), qRgb(1, 2, 3));
    card.fill(qRgb(4, 5, 6));
    EXPECT_EQ(card.pixel(0, 0), qRgb(4, 5, 6));
}

}  // namespace
}  // namespace bitmap_frame_test
