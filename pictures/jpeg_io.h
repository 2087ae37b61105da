// JPEG encoding of the generated pictures through libjpeg, so every header field is ours to set.
#pragma once

#include <QByteArray>
#include <QImage>

namespace artwork {

struct JpegOptions {
    int quality = 85;
    bool progressive = false;
    // JFIF density: unit 0 = aspect ratio only, 1 = dots per inch.
    int densityUnit = 0;
    int density = 1;
};

// Baseline or progressive JPEG with three colour components and a JFIF 1.01 header.
QByteArray encodeJpeg(const QImage& image, const JpegOptions& options);

// Decodes what encodeJpeg made; the contact sheet shows the pictures as players will see them.
QImage decodeJpeg(const QByteArray& data);

}  // namespace artwork
