// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a large bitmap on several threads at once.
#include "toolkit/drawing/banded_painting.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <vector>

namespace toolkit {

void paintInBands(TBitmap& bitmap, const std::function<void(TCanvas&)>& paint,
                  qsizetype minPixelsPerBand) {
    if (bitmap.Empty()) {
        return;
    }
    QImage& image = bitmap.image();
    const int rows = image.height();
    const qsizetype byArea =
        qsizetype{rows} * image.width() / std::max(minPixelsPerBand, qsizetype{1});
    // With enough threads, 3840 x 2160 pixels at the default minimum give 8294400 / 2097152 = 3
    // bands; full HD gives 0, raised to 1. The bitmap has pixels here, so rows is at least 1 and
    // the bounds are in order.
    const int count = static_cast<int>(std::clamp<qsizetype>(
        std::min<qsizetype>(QThreadPool::globalInstance()->maxThreadCount(), byArea), 1, rows));
    if (count == 1) {
        TCanvas canvas(bitmap);
        paint(canvas);
        return;
    }
    // Made the bitmap's own here, on one thread: the bands write into these pixels.
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    struct Band {
        int top;
        int height;
    };
    std::vector<Band> bands;
    for (int band = 0; band < count; ++band) {
        // Each band ends where the same formula starts the next, so no row is missed or painted
        // twice: 10 rows in 3 bands start at 0, 3 and 6.
        const int top = rows * band / count;
        bands.push_back({top, rows * (band + 1) / count - top});
    }
    const qreal ratio = image.devicePixelRatio();
    const QImage::Format format = image.format();
    const int width = image.width();
    QtConcurrent::blockingMap(bands, [&](const Band& band) {
        // Wraps the band's rows without copying them. Such a view has ratio 1, so the canvas is
        // given the real one.
        QImage view(pixels + band.top * stride, width, band.height, stride, format);
        TCanvas canvas(view, band.top, ratio);
        paint(canvas);
    });
}

}  // namespace toolkit
