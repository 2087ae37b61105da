// SPDX-License-Identifier: GPL-3.0-or-later
// Our card pictures at a camera's resolution, for measuring what large pictures cost.
#include "large_pictures.h"

#include <algorithm>

#include "artwork.h"
#include "picture_files.h"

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

bool writeLargePictureSet(const QString& dir, int side) {
    return writePictureFiles(dir, [side](int i) {
        QImage card = artwork::drawCard(i, side);
        addGrain(card, static_cast<quint32>(i) + 1);
        return card;
    });
}

}  // namespace bench
