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

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

}  // namespace toolkit
