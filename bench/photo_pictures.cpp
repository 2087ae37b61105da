// SPDX-License-Identifier: GPL-3.0-or-later
// Photo-like pictures at a camera's size, for measuring what players' own photos cost.
#include "photo_pictures.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#include "picture_files.h"

namespace bench {

namespace {

// One wave along an axis: sin and cos of each coordinate, so that a wave across the picture,
// sin(a(x) + b(y)), costs no trigonometry per pixel.
struct Wave {
    std::vector<float> sine;
    std::vector<float> cosine;
    Wave(int length, double frequency, double phase) {
        for (int i = 0; i < length; ++i) {
            sine.push_back(static_cast<float>(std::sin(i * frequency + phase)));
            cosine.push_back(static_cast<float>(std::cos(i * frequency + phase)));
        }
    }
};

QImage photo(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    const double scale = 6.2832 / std::max(width, height);
    // Broad colour fields, mid-sized forms and fine texture, each picture with its own phases.
    const Wave broadX(width, 1.3 * scale, seed * 0.7), broadY(height, 0.9 * scale, seed * 1.3);
    const Wave formX(width, 9 * scale, seed * 2.1), formY(height, 7 * scale, seed * 0.4);
    const Wave fineX(width, 90 * scale, seed), fineY(height, 110 * scale, seed * 1.7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto yy = static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            const auto xx = static_cast<std::size_t>(x);
            const float broad = broadX.sine[xx] * broadY.cosine[yy];
            const float form =
                formX.sine[xx] * formY.cosine[yy] + formX.cosine[xx] * formY.sine[yy];
            const float fine = fineX.sine[xx] * fineY.sine[yy];
            quint32 v = static_cast<quint32>(seed) * 0x9e3779b1U ^
                        (static_cast<quint32>(y) * 0x85ebca6bU + static_cast<quint32>(x));
            v = (v ^ (v >> 15)) * 0x2c1b3c6dU;
            v ^= v >> 13;
            const float grain = static_cast<float>(v % 13) - 6;
            const auto channel = [&](float base, float b, float f, float t) {
                return std::clamp(static_cast<int>(base + b * broad + f * form + t * fine + grain),
                                  0, 255);
            };
            line[x] = qRgb(channel(130, 80, 30, 12), channel(120, -50, 45, 10),
                           channel(110, 60, -35, 14));
        }
    }
    return image;
}

}  // namespace

bool writePhotoSet(const QString& dir, int width, int height, bool progressive) {
    return writePictureFiles(
        dir, [=](int i) { return photo(width, height, i + 1); }, progressive);
}

}  // namespace bench
