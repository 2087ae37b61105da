// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the player's photos shown the right way up: the EXIF orientation read from a file's
// markers, and the centred square of the picture as it is meant to be seen.
#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "support/jpeg_checks.h"
#include "support/jpeg_fixtures.h"
#include "toolkit/jpeg/jpeg_markers.h"
#include "view/picture_set.h"

namespace {

using testsupport::JpegFiles;
using testsupport::JpegOptions;

// An APP1 EXIF segment whose IFD0 holds a single SHORT entry of that tag and value, in the TIFF
// byte order asked for.
QByteArray exifSegment(int tag, int value, bool bigEndian, int type = 3) {
    QByteArray tiff;
    const auto put16 = [&](int v) {
        const quint16 raw = bigEndian ? qToBigEndian<quint16>(static_cast<quint16>(v))
                                      : qToLittleEndian<quint16>(static_cast<quint16>(v));
        tiff.append(reinterpret_cast<const char*>(&raw), 2);
    };
    const auto put32 = [&](quint32 v) {
        const quint32 raw = bigEndian ? qToBigEndian(v) : qToLittleEndian(v);
        tiff.append(reinterpret_cast<const char*>(&raw), 4);
    };
    tiff.append(bigEndian ? "MM" : "II");
    put16(42);
    put32(8);       // IFD0 right after the header
    put16(2);       // two entries: an unrelated one first
    put16(0x010F);  // Make, ASCII, 4 bytes inline
    put16(2);
    put32(4);
    tiff.append("Cam", 4);
    put16(tag);
    put16(type);
    put32(1);
    put16(value);
    put16(0);
    put32(0);  // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    const int length = static_cast<int>(payload.size()) + 2;
    segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
    return segment + payload;
}

// The JPEG with a segment put right after its start marker (or, with afterFirst, after the
// segment that follows it: where cameras put EXIF behind a JFIF APP0).
QByteArray withSegment(const QByteArray& jpeg, const QByteArray& segment, bool afterFirst = false) {
    qsizetype at = 2;
    if (afterFirst) {
        at = 4 + ((static_cast<uchar>(jpeg[4]) << 8) | static_cast<uchar>(jpeg[5]));
    }
    return jpeg.left(at) + segment + jpeg.mid(at);
}

const QByteArray& plainJpeg() {
    static const QByteArray jpeg = testsupport::encodeJpeg(testsupport::quartersPicture(16, 8), {});
    return jpeg;
}

struct OrientationRow {
    const char* name;
    QByteArray bytes;
    int expected;
};
void PrintTo(const OrientationRow& row, std::ostream* os) {
    *os << row.name;
}

class ExifOrientation : public testing::TestWithParam<OrientationRow> {};

TEST_P(ExifOrientation, IsReadFromTheMarkersOrIsUpright) {
    EXPECT_EQ(toolkit::exifOrientation(GetParam().bytes), GetParam().expected);
}

std::vector<OrientationRow> orientationRows() {
    std::vector<OrientationRow> rows;
    static const char* const little[] = {"",    "ii1", "ii2", "ii3", "ii4",
                                         "ii5", "ii6", "ii7", "ii8"};
    static const char* const big[] = {"", "mm1", "mm2", "mm3", "mm4", "mm5", "mm6", "mm7", "mm8"};
    for (int n = 1; n <= 8; ++n) {
        rows.push_back({little[n], withSegment(plainJpeg(), exifSegment(0x0112, n, false)), n});
        rows.push_back({big[n], withSegment(plainJpeg(), exifSegment(0x0112, n, true)), n});
    }
    const QByteArray six = exifSegment(0x0112, 6, true);
    rows.push_back({"behindTheApp0", withSegment(plainJpeg(), six, true), 6});
    rows.push_back({"noExif", plainJpeg(), 1});
    rows.push_back({"zeroIsUpright", withSegment(plainJpeg(), exifSegment(0x0112, 0, true)), 1});
    rows.push_back({"nineIsUpright", withSegment(plainJpeg(), exifSegment(0x0112, 9, true)), 1});
    rows.push_back(
        {"notAShort", withSegment(plainJpeg(), exifSegment(0x0112, 6, true, /*LONG*/ 4)), 1});
    rows.push_back({"anotherTag", withSegment(plainJpeg(), exifSegment(0x0113, 6, true)), 1});
    // The orientation entry cut off: the segment's length ends the TIFF block before it.
    QByteArray cut = exifSegment(0x0112, 6, true);
    cut[3] = static_cast<char>(cut[3] - 10);
    rows.push_back({"entryPastTheSegment", withSegment(plainJpeg(), cut), 1});
    // IFD0 claimed far outside the block.
    QByteArray far = exifSegment(0x0112, 6, false);
    far[4 + 6 + 4] = '\x7F';
    far[4 + 6 + 7] = '\x7F';
    rows.push_back({"ifdOutside", withSegment(plainJpeg(), far), 1});
    rows.push_back({"headCutInTheSegment", withSegment(plainJpeg(), six).left(20), 1});
    rows.push_back({"notAJpeg", QByteArray("\x89PNG\r\n\x1A\n") + six, 1});
    rows.push_back({"empty", QByteArray(), 1});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Markers, ExifOrientation, testing::ValuesIn(orientationRows()),
                         [](const auto& row) { return std::string(row.param.name); });

// --- The square of the upright picture.

// Pixel (x, y) of the picture as stored that shows at (ux, uy) of the upright picture.
QPoint storedPixel(int orientation, int ux, int uy, int width, int height) {
    switch (orientation) {
        case 2:
            return {width - 1 - ux, uy};
        case 3:
            return {width - 1 - ux, height - 1 - uy};
        case 4:
            return {ux, height - 1 - uy};
        case 5:
            return {uy, ux};
        case 6:
            return {uy, height - 1 - ux};
        case 7:
            return {width - 1 - uy, height - 1 - ux};
        case 8:
            return {width - 1 - uy, ux};
        default:
            return {ux, uy};
    }
}

// The centred square of the upright picture, built pixel by pixel from the whole decode.
QImage expectedUprightSquare(const QImage& stored, int orientation) {
    const bool onSide = orientation >= 5;
    const int uprightWidth = onSide ? stored.height() : stored.width();
    const int uprightHeight = onSide ? stored.width() : stored.height();
    const int side = std::min(uprightWidth, uprightHeight);
    const int left = (uprightWidth - side) / 2;
    const int top = (uprightHeight - side) / 2;
    QImage square(side, side, QImage::Format_RGB888);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QPoint from =
                storedPixel(orientation, left + x, top + y, stored.width(), stored.height());
            square.setPixel(x, y, stored.pixel(from));
        }
    }
    return square;
}

struct UprightRow {
    int orientation;
    int width, height;  // as stored; the differences are odd, so a misplaced extra row shows
};
void PrintTo(const UprightRow& row, std::ostream* os) {
    *os << row.orientation << "_" << row.width << "x" << row.height;
}

class UprightSquare : public testing::TestWithParam<UprightRow> {};

TEST_P(UprightSquare, IsTurnedAsTheCameraSays) {
    const UprightRow row = GetParam();
    const JpegFiles files;
    const QByteArray plain =
        testsupport::encodeJpeg(testsupport::noisePicture(row.width, row.height),
                                JpegOptions{.chroma = testsupport::Chroma::Full, .quality = 100});
    const QString path = files.write(
        QStringLiteral("photo.jpg"),
        withSegment(plain, exifSegment(0x0112, row.orientation, row.orientation % 2 == 0)));
    toolkit::TBitmap square;
    view::loadPicture(path, view::kFullResolution, square, nullptr, view::Turn::Upright);
    EXPECT_TRUE(testsupport::samePixels(
        square.image(),
        expectedUprightSquare(testsupport::referenceDecode(plain), row.orientation)));
}

std::vector<UprightRow> uprightRows() {
    std::vector<UprightRow> rows;
    for (int n = 1; n <= 8; ++n) {
        rows.push_back({n, 45, 30});
        rows.push_back({n, 30, 47});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(AllEight, UprightSquare, testing::ValuesIn(uprightRows()),
                         [](const auto& row) {
                             return std::to_string(row.param.orientation) + "_" +
                                    std::to_string(row.param.width) + "x" +
                                    std::to_string(row.param.height);
                         });

TEST(UprightSquare, TheProgramsOwnPicturesAreUsedAsStored) {
    const JpegFiles files;
    const QByteArray plain =
        testsupport::encodeJpeg(testsupport::noisePicture(45, 30),
                                JpegOptions{.chroma = testsupport::Chroma::Full, .quality = 100});
    const QString path =
        files.write(QStringLiteral("bild1.jpg"), withSegment(plain, exifSegment(0x0112, 6, true)));
    toolkit::TBitmap square;
    view::loadPicture(path, view::kFullResolution, square);
    EXPECT_TRUE(testsupport::samePixels(
        square.image(), expectedUprightSquare(testsupport::referenceDecode(plain), 1)));
}

TEST(UprightSquare, AReducedPhotoIsTurnedToo) {
    // 1/8 of 800 x 480 is 100 x 60: its square at that scale, then turned.
    const JpegFiles files;
    const QByteArray plain = testsupport::encodeJpeg(testsupport::quartersPicture(800, 480));
    const QString path =
        files.write(QStringLiteral("p.jpg"), withSegment(plain, exifSegment(0x0112, 8, false)));
    toolkit::TBitmap square;
    view::loadPicture(path, 60, square, nullptr, view::Turn::Upright);
    ASSERT_EQ(square.image().size(), QSize(60, 60));
    // Turned a quarter anticlockwise, the stored right half (green above white) is on top.
    const QImage& held = square.image();
    const auto is = [&held](int x, int y, QRgb colour) {
        const QColor c = held.pixelColor(x, y);
        const QColor want(colour);
        return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
               std::abs(c.blue() - want.blue()) < 40;
    };
    EXPECT_TRUE(is(10, 5, qRgb(0, 255, 0)));
    EXPECT_TRUE(is(50, 5, qRgb(255, 255, 255)));
    EXPECT_TRUE(is(10, 54, qRgb(255, 0, 0)));
    EXPECT_TRUE(is(50, 54, qRgb(0, 0, 255)));
}

}  // namespace
