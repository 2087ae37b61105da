// SPDX-License-Identifier: GPL-3.0-or-later
// An off-screen picture: 32-bit pixels, white where nothing has been drawn yet.
#include "toolkit/drawing/bitmap.h"

#include "toolkit/drawing/canvas.h"

namespace toolkit {

void TBitmap::SetSize(int w, int h) {
    buffer_ = QImage();
    if (w <= 0 || h <= 0) {
        image_ = QImage();
        return;
    }
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

namespace {

// A frame's image looks at the bitmap's buffer and holds a reference to it, so the buffer lives
// as long as any copy of the image does.
void releaseBuffer(void* holder) {
    delete static_cast<QImage*>(holder);
}

// A buffer is drawn over again for a size it holds while that uses at least half of it: a window
// dragged smaller needs no new memory at each step, and a much smaller one keeps no large buffer.
bool holds(const QImage& buffer, QSize size) {
    return size.width() <= buffer.width() && size.height() <= buffer.height() &&
           2 * qint64{size.width()} * size.height() >= qint64{buffer.width()} * buffer.height();
}

}  // namespace

void TBitmap::SetFrameSize(int w, int h, qreal ratio) {
    const QSize device(toDevicePixels(w, ratio), toDevicePixels(h, ratio));
    if (w <= 0 || h <= 0 || device.isEmpty()) {
        image_ = QImage();
        buffer_ = QImage();
        return;
    }
    if (image_.size() == device && image_.devicePixelRatio() == ratio &&
        image_.format() == QImage::Format_RGB32) {
        return;
    }
    image_ = QImage();
    // With the image gone, the buffer is ours alone unless a copy of an earlier frame is alive;
    // that copy keeps its pixels, and the new frame gets a buffer of its own.
    if (!buffer_.isDetached() || !holds(buffer_, device)) {
        buffer_ = QImage();  // one full-window buffer at a time, also while the size changes
        buffer_ = QImage(device, QImage::Format_RGB32);
        if (buffer_.isNull()) {
            return;
        }
    }
    uchar* const pixels = buffer_.bits();
    image_ = QImage(pixels, device.width(), device.height(), buffer_.bytesPerLine(),
                    QImage::Format_RGB32, &releaseBuffer, new QImage(buffer_));
    image_.setDevicePixelRatio(ratio);
}

}  // namespace toolkit
