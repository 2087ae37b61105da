// SPDX-License-Identifier: GPL-3.0-or-later
// The AVX2 rows of the area-averaging scaler against the portable ones: the same pixels for
// every kind of size, so that the program scales alike on every processor, from 32-bit and from
// 24-bit pictures alike.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cstdint>
#include <ostream>
#include <string>

#include "toolkit/drawing/scaled_rows.h"

namespace toolkit::scaling {
namespace {

// Every channel of every pixel different and spread over 0..255, with the alpha byte set as a
// 32-bit picture has it.
QImage noiseOf(int w, int h, std::uint32_t seed) {
    QImage image(w, h, QImage::Format_RGB32);
    std::uint32_t state = seed;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = 0xff000000u | state >> 8;
        }
    }
    return image;
}

struct RowsCase {
    std::string name;
    int sourceW, sourceH, targetW, targetH;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaledRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ScaledRowsTest, Avx2MatchesThePortableRows) {
    const RowsCase& c = GetParam();
    const QImage source = noiseOf(c.sourceW, c.sourceH, static_cast<std::uint32_t>(c.targetW));
    // Into an area off the target's corner, so that rows and columns at its sides must stay.
    const QRect area(3, 2, c.targetW, c.targetH);
    QImage portable(c.targetW + 5, c.targetH + 4, QImage::Format_RGB32);
    portable.fill(0xff123456u);
    QImage vector = portable;
    if (!avx2RowsCanScale(source, area)) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    stretchSmallRows(source, portable, area);
    stretchSmallRowsAvx2(source, vector, area);
    EXPECT_EQ(vector, portable);

    // The same picture held in 24-bit pixels gives the same pixels both ways.
    const QImage packed = source.convertToFormat(QImage::Format_RGB888);
    QImage packedPortable = QImage(portable.size(), QImage::Format_RGB32);
    packedPortable.fill(0xff123456u);
    QImage packedVector = packedPortable;
    stretchSmallRows(packed, packedPortable, area);
    stretchSmallRowsAvx2(packed, packedVector, area);
    EXPECT_EQ(packedPortable, portable);
    EXPECT_EQ(packedVector, portable);
}

// Shrinking by whole and broken factors, enlarging, both at once, widths under and over the
// eight pixels taken at a time with every remainder, single rows and columns, and a picture at
// the most pixels these rows take with its sums near 2^31.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaledRowsTest,
    ::testing::Values(RowsCase{"card_of_a_halving", 563, 563, 242, 242},
                      RowsCase{"card_of_a_shipped_picture", 480, 480, 248, 248},
                      RowsCase{"halving", 64, 64, 32, 32}, RowsCase{"same_size", 37, 29, 37, 29},
                      RowsCase{"enlarged", 13, 7, 40, 31}, RowsCase{"wider_lower", 9, 50, 31, 11},
                      RowsCase{"narrower_than_eight", 5, 33, 3, 17},
                      RowsCase{"every_remainder", 8 * 9 + 7, 41, 19, 23},
                      RowsCase{"one_row", 100, 1, 33, 1}, RowsCase{"one_column", 1, 100, 1, 7},
                      RowsCase{"to_one_pixel", 203, 157, 1, 1},
                      RowsCase{"odd_rows_per_target", 301, 299, 100, 100},
                      RowsCase{"largest_area", 4096, 2048, 61, 47}),
    [](const ::testing::TestParamInfo<RowsCase>& row) { return row.param.name; });

}  // namespace
}  // namespace toolkit::scaling
