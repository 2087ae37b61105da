// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the card pictures' cut: the centred square of a picture as decoded, at full and
// reduced scale, and what it keeps of a picture that fails to decode.
#include "view/centered_square.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/jpeg_checks.h"
#include "support/jpeg_fixtures.h"

namespace view {
namespace {

using testsupport::Chroma;
using testsupport::errorOf;
using testsupport::expectedFor;
using testsupport::JpegFiles;
using testsupport::JpegKind;
using testsupport::JpegOptions;
using testsupport::loadedJpeg;
using testsupport::samePixels;
using toolkit::TJPEGImage;

// --- Side, and exactly which rows or columns are kept.

struct CropRow {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // The size of the picture as encoded, before any scaling.
    int width, height;
    JpegOptions options;
    // What is expected, counted in the scaled picture. The offset is half the surplus, rounded
    // down: 300 x 401 has 101 rows too many, so 50 go at the top and 51 at the bottom. At 4
    // eighths it is 150 x 201, and 51 div 2 gives 25.
    int side, firstColumn, firstRow;
    int eighths = 8;  // the scale, in eighths, at which the square is cut
};
void PrintTo(const CropRow& row, std::ostream* os) {
    *os << row.name;
}

class CenteredSquare : public testing::TestWithParam<CropRow> {};

// Cuts the square from a picture loaded from a file and compares it with a separate decode of the
// whole picture from the same bytes, so the expected pixels don't come from the code under test.
TEST_P(CenteredSquare, KeepsTheMiddle) {
    const CropRow& row = GetParam();
    const JpegFiles files;
    const QByteArray bytes =
        testsupport::encodeJpeg(testsupport::noisePicture(row.width, row.height), row.options);
    TJPEGImage jpeg = loadedJpeg(files.write("p.jpg", bytes));
    // Set after loading and before the cut; the reference below is decoded at the same scale,
    // since a reduced decode has pixels of its own.
    jpeg.SetScale(row.eighths);

    toolkit::TBitmap square;
    drawCenteredSquareInto(jpeg, square);

    // The size has to be right before pixels are compared, so a wrong one ends the test here.
    ASSERT_EQ(square.Width(), row.side);
    ASSERT_EQ(square.Height(), row.side);
    EXPECT_TRUE(samePixels(square.image(), testsupport::referenceDecode(bytes, row.eighths),
                           row.firstColumn, row.firstRow));
}

// Offsets aligned to 16 (640 x 480, 512 x 480) start the kept part at a block-row boundary,
// where a cut that ignored upsampling context would show.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CenteredSquare,
    testing::Values(
        CropRow{"tall_300x401_cuts_50_top_51_bottom", 300, 401, {}, 300, 0, 50},
        // Reduced: the scaled sides are rounded up, and the same rule cuts the reduced picture.
        CropRow{"tall_300x401_half_150x201_cut_25_top", 300, 401, {}, 150, 0, 25, 4},
        CropRow{"wide_640x480_quarter_cols_20_to_139", 640, 480, {}, 120, 20, 0, 2},
        CropRow{"wide_odd_33x20_at_3_8ths_is_13x8", 33, 20, {}, 8, 2, 0, 3},
        CropRow{"tall_17x50_422_at_5_8ths_is_11x32",
                17,
                50,
                {JpegKind::Baseline, Chroma::Half},
                11,
                0,
                10,
                5},
        CropRow{
            "wide_512x480_progressive_at_eighth", 512, 480, {JpegKind::Progressive}, 60, 2, 0, 1},
        CropRow{"one_pixel_at_eighth_stays_one_pixel", 1, 1, {}, 1, 0, 0, 1},
        CropRow{"wide_640x480_keeps_columns_80_to_559", 640, 480, {}, 480, 80, 0},
        CropRow{"square_is_whole", 64, 64, {}, 64, 0, 0}, CropRow{"one_pixel", 1, 1, {}, 1, 0, 0},
        CropRow{"tall_2x3_cuts_nothing_at_top", 2, 3, {}, 2, 0, 0},
        CropRow{"wide_odd_33x20", 33, 20, {JpegKind::Baseline, Chroma::Full}, 20, 6, 0},
        CropRow{"tall_odd_17x50_422", 17, 50, {JpegKind::Baseline, Chroma::Half}, 17, 0, 16},
        CropRow{"wide_very_1000x8", 1000, 8, {}, 8, 496, 0},
        CropRow{"wide_512x480_progressive", 512, 480, {JpegKind::Progressive}, 480, 16, 0},
        CropRow{"tall_300x401_progressive_444",
                300,
                401,
                {JpegKind::Progressive, Chroma::Full},
                300,
                0,
                50},
        CropRow{"tall_100x231_greyscale", 100, 231, {JpegKind::Greyscale}, 100, 0, 65},
        CropRow{"wide_640x480_greyscale", 640, 480, {JpegKind::Greyscale}, 480, 80, 0},
        CropRow{"wide_200x57_422", 200, 57, {JpegKind::Baseline, Chroma::Half}, 57, 71, 0}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Nothing loaded: an empty square, no error.

TEST(CenteredSquareOfNothing, IsEmptyForAReaderWithoutAPicture) {
    const JpegFiles files;
    const QString huge = files.write(
        "huge.jpg", testsupport::withClaimedSize(
                        testsupport::encodeJpeg(testsupport::noisePicture(8, 8)), 65000, 65000));
    // This reader has tried a file whose header claims 65000 x 65000 and got an error; the one
    // called never has not tried at all. Both have to behave the same afterwards.
    TJPEGImage refused;
    EXPECT_NE(errorOf([&] { refused.LoadFromFile(huge); }), "");
    const TJPEGImage never;
    // The cast gives both pointers the same type, without which the braced list has no type to
    // deduce.
    for (const TJPEGImage* jpeg : {&never, static_cast<const TJPEGImage*>(&refused)}) {
        toolkit::TBitmap square;
        // Gives the square a size first, so that Empty() shows the call has cleared it and not
        // just left it alone.
        square.SetSize(3, 3);
        EXPECT_NO_THROW(drawCenteredSquareInto(*jpeg, square));
        EXPECT_TRUE(square.Empty());
    }
}

// --- Damage behind a good header: the error comes through, the square is made and white.

class DamagedSquare : public testing::TestWithParam<testsupport::DamagedJpeg> {};

// Loading succeeds, as the header is good; the error appears only when the square is cut and the
// pixels are decoded.
TEST_P(DamagedSquare, IsWhiteAndGivesTheError) {
    const JpegFiles files;
    const QString path = files.write("d.jpg", GetParam().bytes());
    const TJPEGImage jpeg = loadedJpeg(path);

    toolkit::TBitmap square;
    EXPECT_EQ(errorOf([&] { drawCenteredSquareInto(jpeg, square); }),
              expectedFor(path, GetParam().message));
    // The size comes from the header, so it is known even though the decode fails.
    const int side = std::min(GetParam().width, GetParam().height);
    ASSERT_EQ(square.Width(), side);
    ASSERT_EQ(square.Height(), side);
    // Every pixel is checked: rows decoded before the damage may not be left in the square.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            ASSERT_EQ(square.image().pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSquare,
                         testing::ValuesIn(testsupport::damagedBehindAGoodHeader()),
                         [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Damage that libjpeg only warns about: the picture is used as decoded.

struct WarningRow {
    const char* name;
    // Gets the undamaged file and returns a damaged one; the test still needs the original for its
    // reference.
    std::function<QByteArray(const QByteArray& intact)> damage;
    JpegOptions options;
    // Counted in the square, not in the picture. It is 64, the whole square, where only the end
    // marker or what follows it is touched. It is 0 for the progressive file, whose later scans
    // refine the whole picture, so a cut can change any row.
    int intactRows;  // rows at the top that must still match the undamaged picture
};
void PrintTo(const WarningRow& row, std::ostream* os) {
    *os << row.name;
}

class WarningsOnly : public testing::TestWithParam<WarningRow> {};

// A 64 x 80 picture gives a square of 64 that starts at row (80 - 64) / 2 = 8.
TEST_P(WarningsOnly, LoadAndDrawWithoutError) {
    const JpegFiles files;
    const QByteArray intact =
        testsupport::encodeJpeg(testsupport::noisePicture(64, 80), GetParam().options);
    const TJPEGImage jpeg = loadedJpeg(files.write("w.jpg", GetParam().damage(intact)));
    ASSERT_EQ(jpeg.Width(), 64);
    ASSERT_EQ(jpeg.Height(), 80);

    toolkit::TBitmap square;
    EXPECT_NO_THROW(drawCenteredSquareInto(jpeg, square));
    ASSERT_EQ(square.Width(), 64);
    const QImage reference = testsupport::referenceDecode(intact);
    // Row 0 of the square is row 8 of the reference, hence the last argument. With 16 intact rows,
    // reference rows 8 to 23 are compared.
    EXPECT_TRUE(samePixels(square.image().copy(0, 0, 64, GetParam().intactRows), reference, 0, 8));
}

QByteArray cutInData(const QByteArray& intact) {
    // Keeps the first 60 percent. The multiplication has to come first, as 6 / 10 alone is 0 in
    // whole numbers.
    return testsupport::cutShort(intact, intact.size() * 6 / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, WarningsOnly,
    testing::Values(WarningRow{"cut_short_in_the_picture_data", cutInData, {}, 16},
                    WarningRow{"cut_short_greyscale", cutInData, {JpegKind::Greyscale}, 16},
                    WarningRow{"cut_short_progressive", cutInData, {JpegKind::Progressive}, 0},
                    WarningRow{
                        "cut_before_the_end_marker",
                        [](const QByteArray& b) { return testsupport::cutShort(b, b.size() - 2); },
                        {},
                        64},
                    WarningRow{"bytes_changed_in_the_data",
                               [](const QByteArray& b) {
                                   QByteArray damaged = b;
                                   // Changes bytes in a stretch of 40 that starts at three
                                   // quarters of the file, so the rows near the top are decoded
                                   // before the damage.
                                   for (qsizetype i = b.size() * 3 / 4; i < b.size() * 3 / 4 + 40;
                                        ++i) {
                                       // In JPEG data 0xFF begins a marker or, followed by 0x00,
                                       // stands for itself. Leaving 0xFF, the byte after it and
                                       // zero bytes alone keeps the existing markers and stuffed
                                       // bytes whole.
                                       if (damaged[i] != '\xff' && damaged[i - 1] != '\xff' &&
                                           damaged[i] != '\x00') {
                                           // XOR with a value other than 0 changes the byte for
                                           // certain, whatever it was.
                                           damaged[i] = static_cast<char>(damaged[i] ^ 0x2a);
                                       }
                                   }
                                   return damaged;
                               },
                               {},
                               16},
                    WarningRow{"garbage_after_the_end",
                               [](const QByteArray& b) { return b + testsupport::garbage(300); },
                               {},
                               64}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

}  // namespace
}  // namespace view
