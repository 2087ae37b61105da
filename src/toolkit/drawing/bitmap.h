// SPDX-License-Identifier: GPL-3.0-or-later
// An off-screen picture: 32-bit pixels, white where nothing has been drawn yet.
#pragma once

#include <QImage>

namespace toolkit {

class TBitmap {
public:
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // A bitmap without pixels draws nothing.
    bool Empty() const { return image_.isNull(); }

    // Resizes to w x h (no pixels when either is 0 or less); the picture becomes white.
    void SetSize(int w, int h);

    // Makes this a frame of w x h logical pixels at a device pixel ratio, to be drawn over
    // whole: its image gets the device size (toDevicePixels) and names the ratio. Kept as it is
    // when it already has that size and ratio. Otherwise the image is made in the frame's
    // buffer when that holds the size and would be at least half used (a window dragged smaller
    // allocates nothing), else the old buffer is let go before a new one is made. The pixels are
    // not initialised. No pixels when w or h is 0 or less.
    void SetFrameSize(int w, int h, qreal ratio);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

private:
    QImage image_;
    QImage buffer_;  // a frame's pixels: image_ looks at its first rows and columns
};

}  // namespace toolkit
