// An off-screen picture: 32-bit pixels, white where nothing has been drawn yet.
#include "toolkit/drawing/bitmap.h"

#include "toolkit/drawing/canvas.h"

namespace toolkit {

void TBitmap::SetSize(int w, int h) {
    if (w <= 0 || h <= 0) {
        image_ = QImage();
        return;
    }
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void TBitmap::SetFrameSize(int w, int h, qreal ratio) {
    const QSize device(toDevicePixels(w, ratio), toDevicePixels(h, ratio));
    if (w <= 0 || h <= 0 || device.isEmpty()) {
        image_ = QImage();
        return;
    }
    if (image_.size() == device && image_.devicePixelRatio() == ratio &&
        image_.format() == QImage::Format_RGB32) {
        return;
    }
    image_ = QImage();  // one full-window image at a time, also while the size changes
    image_ = QImage(device, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
}

}  // namespace toolkit
