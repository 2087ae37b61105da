// SPDX-License-Identifier: GPL-3.0-or-later
// Checking aid: every picture large and at small-card size on one sheet, as the player sees them.
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "artwork.h"
#include "toolkit/jpeg/jpeg_decoder.h"
#include "toolkit/jpeg/jpeg_encoder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <sheet.png>\n", argv[0]);
        return 2;
    }
    constexpr int kCount = artwork::kFaceCount + 1;
    constexpr int kLarge = 120;
    constexpr int kSmall = 40;
    constexpr int kGap = 6;
    constexpr int kPerRow = 11;
    constexpr int kLargeRows = (kCount + kPerRow - 1) / kPerRow;
    const int width = std::max(kPerRow * (kLarge + kGap), kCount * (kSmall + kGap)) + kGap;
    const int height = kLargeRows * (kLarge + kGap) + 2 * (kSmall + kGap) + 2 * kGap;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    for (int i = 0; i < kCount; ++i) {
        // Through the JPEG encoder and back, so compression damage shows as well.
        const QImage picture = toolkit::decodeJpeg(toolkit::encodeJpeg(artwork::drawCard(i)));
        const QImage large =
            picture.scaled(kLarge, kLarge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage small =
            picture.scaled(kSmall, kSmall, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(kGap + (i % kPerRow) * (kLarge + kGap), kGap + (i / kPerRow) * (kLarge + kGap),
                    large);
        const int smallTop = kGap + kLargeRows * (kLarge + kGap) + kGap;
        p.drawImage(kGap + i * (kSmall + kGap), smallTop, small);
        // A second small row on white, as cards sit on a light board.
        p.fillRect(kGap + i * (kSmall + kGap) - 2, smallTop + kSmall + kGap - 2, kSmall + 4,
                   kSmall + 4, Qt::white);
        p.drawImage(kGap + i * (kSmall + kGap), smallTop + kSmall + kGap, small);
    }
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
