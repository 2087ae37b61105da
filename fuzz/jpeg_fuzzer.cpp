// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the JPEG reader on arbitrary file contents, then the centred square that card
// pictures are cut to, at full and at a reduced scale, and a small window into the picture at an
// offset.
#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_image.h"
#include "view/centered_square.h"

using fuzzsupport::require;

namespace {

// Decoding time and memory grow with the area; the reader's own limits far above this are
// covered by the unit tests, and the fuzzer's time is better spent on many small pictures.
constexpr qint64 kMaxFuzzedPixels = qint64{1} << 16;

bool allWhite(const QImage& image, QRect area) {
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

// The picture drawn at offset onto a target of size filled with background; a failed draw
// must have left its area white.
QImage drawnOnto(const toolkit::TJPEGImage& jpeg, QSize size, QPoint offset, QRgb background) {
    QImage target(size, QImage::Format_RGB32);
    target.fill(background);
    try {
        jpeg.Draw(target, offset.x(), offset.y());
    } catch (const toolkit::Exception&) {
        const QRect area = QRect(offset, QSize(jpeg.Width(), jpeg.Height()));
        require(allWhite(target, area), "a failed draw does not leave its area white");
    }
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::ScratchFile file(QStringLiteral("bild1.jpg"));
    file.write(data, size);

    toolkit::TJPEGImage jpeg;
    try {
        jpeg.LoadFromFile(file.path());
    } catch (const toolkit::Exception&) {
        require(jpeg.Empty() && jpeg.Width() == 0 && jpeg.Height() == 0,
                "a refused file leaves a picture behind");
        return 0;
    }
    const int width = jpeg.Width();
    const int height = jpeg.Height();
    require(width > 0 && height > 0, "a loaded picture has no size");
    require(qint64{width} * height <= toolkit::TJPEGImage::kMaxPixels,
            "a picture over the pixel limit was loaded");
    if (qint64{width} * height > kMaxFuzzedPixels) {
        return 0;
    }

    // As the picture set does it: a failure while decoding leaves the square white.
    const int side = std::min(width, height);
    toolkit::TBitmap square;
    try {
        view::drawCenteredSquareInto(jpeg, square);
    } catch (const toolkit::Exception&) {
        require(allWhite(square.image(), square.image().rect()), "a failed square is not white");
    }
    require(square.Width() == side && square.Height() == side, "the square has the wrong size");

    // The same square at a reduced scale, as large pictures are held: the size follows the
    // rounded-up scaled sides, and a failure leaves it white as well.
    toolkit::TJPEGImage reduced;
    reduced.LoadFromFile(file.path());
    reduced.SetScale(1 + static_cast<int>(size % 7));
    toolkit::TBitmap reducedSquare;
    try {
        view::drawCenteredSquareInto(reduced, reducedSquare);
    } catch (const toolkit::Exception&) {
        require(allWhite(reducedSquare.image(), reducedSquare.image().rect()),
                "a failed reduced square is not white");
    }
    const int reducedSide = std::min(reduced.ScaledWidth(), reduced.ScaledHeight());
    require(reducedSide == (qint64{side} * reduced.Scale() + 7) / 8,
            "the reduced square is not the scaled side rounded up");
    require(reducedSquare.Width() == reducedSide && reducedSquare.Height() == reducedSide,
            "the reduced square has the wrong size");

    // Every pixel of the square is the picture's or white, none left as it was: the picture
    // drawn at the square's offset onto two different backgrounds comes out the same, and
    // the same as the square.
    const QPoint offset =
        width < height ? QPoint(0, (width - height) / 2) : QPoint((height - width) / 2, 0);
    QImage onBlack = drawnOnto(jpeg, QSize(side, side), offset, qRgb(0, 0, 0));
    QImage onGrey = drawnOnto(jpeg, QSize(side, side), offset, qRgb(77, 77, 77));
    require(onBlack == onGrey, "a draw leaves pixels of its area as they were");
    require(square.image() == onBlack, "the square differs from the picture drawn at its offset");

    // Part of the picture lands in a small target: rows and columns are skipped on both sides,
    // and nothing outside the picture's area is touched.
    const QSize small(17, 13);
    const QPoint at(-width / 3, -height / 3);
    const QRect covered = QRect(at, QSize(width, height)) & QRect(QPoint(0, 0), small);
    const QImage first = drawnOnto(jpeg, small, at, qRgb(1, 2, 3));
    const QImage second = drawnOnto(jpeg, small, at, qRgb(4, 5, 6));
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            if (covered.contains(x, y)) {
                require(first.pixel(x, y) == second.pixel(x, y),
                        "a draw leaves pixels of its area as they were");
            } else {
                require(first.pixel(x, y) == qRgb(1, 2, 3) && second.pixel(x, y) == qRgb(4, 5, 6),
                        "a draw touched pixels outside its area");
            }
        }
    }
    return 0;
}
