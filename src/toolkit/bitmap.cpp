// An off-screen picture: 32-bit pixels, white where nothing has been drawn yet.
#include "toolkit/bitmap.h"

namespace toolkit {

void TBitmap::SetSize(int w, int h) {
    if (w <= 0 || h <= 0) {
        image_ = QImage();
        return;
    }
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

}  // namespace toolkit
