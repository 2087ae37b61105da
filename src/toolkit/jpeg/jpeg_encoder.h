// SPDX-License-Identifier: GPL-3.0-or-later
// Writes JPEG pictures: our card pictures, the logo, and the files tests and fuzzing start from.
#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

struct jpeg_compress_struct;

namespace toolkit {

struct JpegEncoding {
    // How the colours are stored. Cmyk and Ycck are written with Adobe's APP14 marker and its
    // inverted inks, as print and scan software writes them.
    enum class Colours { Rgb, Grey, Cmyk, Ycck };
    // Chroma subsampling of colour files: 4:4:4, 4:2:2, 4:2:0 (libjpeg's default).
    enum class Chroma { Full, Half, Quarter };

    int quality = 85;
    Colours colours = Colours::Rgb;
    Chroma chroma = Chroma::Quarter;
    bool progressive = false;  // libjpeg's simple progression
    bool optimizeCoding = true;
    // JFIF 1.01 density: unit 0 = aspect ratio only, 1 = dots per inch.
    int densityUnit = 0;
    int density = 1;
    // Written as a comment (COM) segment when not empty; at most 65533 bytes.
    QByteArray comment;
    // Last say over libjpeg's settings, after all of the above: only sets fields (scan scripts,
    // arithmetic coding, restart intervals), calls no libjpeg function.
    std::function<void(jpeg_compress_struct&)> tune;
};

// Encodes image (any format) as a JFIF file. Throws toolkit::Exception when libjpeg refuses the
// settings.
QByteArray encodeJpeg(const QImage& image, const JpegEncoding& encoding = {});

}  // namespace toolkit
