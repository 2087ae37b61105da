// Our card pictures at a camera's resolution, for measuring what large pictures cost.
#include "large_pictures.h"

#include <QDir>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "artwork.h"
#include "toolkit/jpeg_encoder.h"

namespace bench {

namespace {

// Up to 6 levels either way on every channel: a smooth drawing then costs the decoder about
// what a photo does.
void addGrain(QImage& image, quint32 seed) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            quint32 v = seed ^ (static_cast<quint32>(y) * 0x9e3779b1U + static_cast<quint32>(x));
            v = (v ^ (v >> 15)) * 0x2c1b3c6dU;
            v = (v ^ (v >> 12)) * 0x297a2d39U;
            v ^= v >> 15;
            const int grain = static_cast<int>(v % 13) - 6;
            const auto channel = [grain](int c) { return std::clamp(c + grain, 0, 255); };
            line[x] =
                qRgb(channel(qRed(line[x])), channel(qGreen(line[x])), channel(qBlue(line[x])));
        }
    }
}

}  // namespace

bool writeLargePictureSet(const QString& dir, int width, int height) {
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        return false;
    }
    std::vector<int> indexes(33);
    for (int i = 0; i < 33; ++i) {
        indexes[static_cast<std::size_t>(i)] = i;
    }
    std::atomic<bool> ok{true};
    QtConcurrent::blockingMap(indexes, [&](int i) {
        // The card drawn across the longer side, its middle cut out as a camera frames it.
        const int side = std::max(width, height);
        QImage card =
            artwork::drawCard(i, side).copy((side - width) / 2, (side - height) / 2, width, height);
        addGrain(card, static_cast<quint32>(i) + 1);
        toolkit::JpegEncoding options;
        options.quality = 90;
        QSaveFile file(QDir(dir).filePath(QStringLiteral("bild%1.jpg").arg(i)));
        const QByteArray data = toolkit::encodeJpeg(card, options);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            ok = false;
        }
    });
    return ok;
}

}  // namespace bench
