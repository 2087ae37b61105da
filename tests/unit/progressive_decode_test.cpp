// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of decoding progressive pictures: leaving out the scans a reduced decode cannot use keeps
// the pixels of a whole decode and every error a scan header gives, and the coefficient memory
// kept from one picture to the next shows nothing of the last one.
#include "toolkit/jpeg/jpeg_scan_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "support/jpeg_checks.h"
#include "support/jpeg_fixtures.h"
#include "toolkit/jpeg/jpeg_decoder.h"
#include "toolkit/jpeg/jpeg_encoder.h"

namespace {

using toolkit::JpegEncoding;

struct ProgressiveRow {
    const char* name;
    JpegEncoding::Colours colours;
    JpegEncoding::Chroma chroma;
    int restartInterval;  // in MCUs, 0 for none
};
void PrintTo(const ProgressiveRow& row, std::ostream* os) {
    *os << row.name;
}

// An odd size, so the last MCU row and column are partly outside the picture.
QByteArray progressiveFile(const ProgressiveRow& row) {
    JpegEncoding encoding;
    encoding.quality = 92;
    encoding.colours = row.colours;
    encoding.chroma = row.chroma;
    encoding.progressive = true;
    const int interval = row.restartInterval;
    encoding.tune = [interval](jpeg_compress_struct& c) {
        c.restart_interval = static_cast<unsigned int>(interval);
    };
    return toolkit::encodeJpeg(testsupport::photoPicture(203, 150), encoding);
}

const ProgressiveRow kProgressiveRows[] = {
    {"full_chroma", JpegEncoding::Colours::Rgb, JpegEncoding::Chroma::Full, 0},
    {"half_chroma", JpegEncoding::Colours::Rgb, JpegEncoding::Chroma::Half, 0},
    {"quarter_chroma", JpegEncoding::Colours::Rgb, JpegEncoding::Chroma::Quarter, 0},
    {"grey", JpegEncoding::Colours::Grey, JpegEncoding::Chroma::Full, 0},
    {"full_chroma_restarts", JpegEncoding::Colours::Rgb, JpegEncoding::Chroma::Full, 3},
    {"half_chroma_restarts", JpegEncoding::Colours::Rgb, JpegEncoding::Chroma::Half, 2},
    {"quarter_chroma_restarts", JpegEncoding::Colours::Rgb, JpegEncoding::Chroma::Quarter, 1},
    {"grey_restarts", JpegEncoding::Colours::Grey, JpegEncoding::Chroma::Full, 5},
};

// --- The decoder: every scale gives the pixels of a whole decode.

class ProgressiveScales : public testing::TestWithParam<ProgressiveRow> {};

TEST_P(ProgressiveScales, GiveThePixelsOfAWholeDecode) {
    const QByteArray bytes = progressiveFile(GetParam());
    for (int eighths = 1; eighths <= 8; ++eighths) {
        EXPECT_TRUE(testsupport::samePixels(toolkit::decodeJpeg(bytes, eighths),
                                            testsupport::referenceDecode(bytes, eighths)))
            << "at " << eighths << "/8";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProgressiveScales, testing::ValuesIn(kProgressiveRows),
                         [](const auto& testRow) { return std::string(testRow.param.name); });

// --- The filter alone, fed in pieces of every size: markers kept, unused data left out.

std::vector<int> markersOf(const QByteArray& jpeg) {
    std::vector<int> markers;
    for (const testsupport::JpegSegment& segment : testsupport::jpegSegments(jpeg)) {
        markers.push_back(segment.marker);
    }
    return markers;
}

// The stream libjpeg sees when the input comes in chunks of the given size and the AC scans of
// every component are unused.
QByteArray filteredForDcOnly(const QByteArray& jpeg, qsizetype chunk) {
    toolkit::jpegscan::ScanFilter filter;
    filter.reset();
    const std::uint8_t ids[] = {1, 2, 3};
    filter.leaveOutAcScansOf(ids, 3);
    QByteArray out;
    const auto* data = reinterpret_cast<const std::uint8_t*>(jpeg.constData());
    for (qsizetype at = 0; at < jpeg.size(); at += chunk) {
        const std::uint8_t* p = data + at;
        auto left = static_cast<std::size_t>(std::min(chunk, jpeg.size() - at));
        while (left > 0) {
            const toolkit::jpegscan::Piece piece = filter.next(p, left);
            if (piece.markerPrefix) {
                out.append(static_cast<char>(0xFF));
            } else if (piece.kept) {
                out.append(reinterpret_cast<const char*>(p), static_cast<qsizetype>(piece.length));
            }
            p += piece.length;
            left -= piece.length;
        }
    }
    return out;
}

struct ChunkRow {
    ProgressiveRow file;
    qsizetype chunk;
};
void PrintTo(const ChunkRow& row, std::ostream* os) {
    *os << row.file.name << " in chunks of " << row.chunk;
}

class FilteredStream : public testing::TestWithParam<ChunkRow> {};

TEST_P(FilteredStream, KeepsMarkersAndTheDcPicture) {
    const QByteArray bytes = progressiveFile(GetParam().file);
    const QByteArray filtered = filteredForDcOnly(bytes, GetParam().chunk);
    EXPECT_EQ(markersOf(filtered), markersOf(bytes));
    // Most of a progressive file is AC data.
    EXPECT_LT(filtered.size(), bytes.size() / 2);
    EXPECT_TRUE(testsupport::samePixels(testsupport::referenceDecode(filtered, 1),
                                        testsupport::referenceDecode(bytes, 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, FilteredStream,
    testing::Values(ChunkRow{kProgressiveRows[0], 1}, ChunkRow{kProgressiveRows[0], 7},
                    ChunkRow{kProgressiveRows[0], 1 << 20}, ChunkRow{kProgressiveRows[4], 1},
                    ChunkRow{kProgressiveRows[4], 5}, ChunkRow{kProgressiveRows[7], 3},
                    ChunkRow{kProgressiveRows[7], 1 << 20}),
    [](const auto& testRow) {
        return std::string(testRow.param.file.name) + "_" + std::to_string(testRow.param.chunk);
    });

// --- Damage: inside unused data it goes unnoticed, in any scan header it ends the decode.

// The coded data of the last scan (an AC scan in libjpeg's simple progression) overwritten with
// bytes that are no valid Huffman codes; no marker among them.
QByteArray withLastScanDataDamaged(QByteArray jpeg) {
    const std::vector<testsupport::JpegSegment> segments = testsupport::jpegSegments(jpeg);
    const auto lastScan = std::find_if(segments.rbegin(), segments.rend(),
                                       [](const auto& s) { return s.marker == 0xDA; });
    const qsizetype dataStart = lastScan->offset + 2 + lastScan->length;
    const qsizetype dataEnd = std::prev(lastScan)->offset;
    for (qsizetype i = dataStart; i < dataEnd; ++i) {
        jpeg[i] = static_cast<char>(0xFE);
    }
    return jpeg;
}

// The last scan's header asks for coefficients past the end of a block.
QByteArray withLastScanBeyondTheBlock(QByteArray jpeg) {
    const std::vector<testsupport::JpegSegment> segments = testsupport::jpegSegments(jpeg);
    const auto lastScan = std::find_if(segments.rbegin(), segments.rend(),
                                       [](const auto& s) { return s.marker == 0xDA; });
    const qsizetype spectralEnd = lastScan->offset + 2 + lastScan->length - 2;
    jpeg[spectralEnd] = static_cast<char>(64);
    return jpeg;
}

int scanCount(const QByteArray& jpeg) {
    const std::vector<int> markers = markersOf(jpeg);
    return static_cast<int>(std::count(markers.begin(), markers.end(), 0xDA));
}

TEST(UnusedScanDamage, IsNotNoticedAndLeavesThePictureAsItWas) {
    const QByteArray bytes = progressiveFile(kProgressiveRows[0]);
    const QByteArray damaged = withLastScanDataDamaged(bytes);
    ASSERT_NE(damaged, bytes);
    QImage image;
    EXPECT_EQ(testsupport::errorOf([&] { image = toolkit::decodeJpeg(damaged, 1); }), "");
    EXPECT_TRUE(testsupport::samePixels(image, testsupport::referenceDecode(bytes, 1)));
}

struct HeaderDamageRow {
    const char* name;
    QByteArray (*damage)(QByteArray);
    int error;
};
void PrintTo(const HeaderDamageRow& row, std::ostream* os) {
    *os << row.name;
}

class LaterScanHeaderDamage : public testing::TestWithParam<HeaderDamageRow> {};

TEST_P(LaterScanHeaderDamage, EndsTheDecodeAsBefore) {
    const QByteArray damaged = GetParam().damage(progressiveFile(kProgressiveRows[0]));
    for (int eighths = 1; eighths <= 8; ++eighths) {
        EXPECT_EQ(testsupport::errorOf([&] { toolkit::decodeJpeg(damaged, eighths); }),
                  "JPEG error #" + std::to_string(GetParam().error))
            << "at " << eighths << "/8";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, LaterScanHeaderDamage,
    testing::Values(HeaderDamageRow{"unknown_component",
                                    [](QByteArray jpeg) {
                                        const int last = scanCount(jpeg) - 1;
                                        return testsupport::withBadScanComponent(std::move(jpeg),
                                                                                 last);
                                    },
                                    JERR_BAD_COMPONENT_ID},
                    HeaderDamageRow{"coefficient_past_block", &withLastScanBeyondTheBlock,
                                    JERR_BAD_PROGRESSION}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Block smoothing: where AC coefficients were never sent, nothing is left out.

TEST(PartlySentCoefficients, GiveThePixelsOfAWholeDecode) {
    // DC of all three components, then only the first five AC coefficients of luminance:
    // libjpeg smooths the blocks, in a way that depends on how far the last scan's data went.
    static const jpeg_scan_info kScript[] = {{3, {0, 1, 2, 0}, 0, 0, 0, 0},
                                             {1, {0, 0, 0, 0}, 1, 5, 0, 0}};
    JpegEncoding encoding;
    encoding.chroma = JpegEncoding::Chroma::Full;
    encoding.tune = [](jpeg_compress_struct& c) {
        c.scan_info = kScript;
        c.num_scans = 2;
    };
    const QByteArray bytes = toolkit::encodeJpeg(testsupport::photoPicture(203, 150), encoding);
    for (int eighths = 1; eighths <= 8; ++eighths) {
        EXPECT_TRUE(testsupport::samePixels(toolkit::decodeJpeg(bytes, eighths),
                                            testsupport::referenceDecode(bytes, eighths)))
            << "at " << eighths << "/8";
    }
}

// --- Coefficient memory kept between pictures.

// A picture whose coded data ends early leaves most of its coefficients unsent: they must be
// zero, as in fresh memory, not those of the picture decoded before in the same memory.
TEST(KeptCoefficientMemory, ShowsNothingOfThePicturesBefore) {
    JpegEncoding encoding;
    encoding.chroma = JpegEncoding::Chroma::Full;
    encoding.progressive = true;
    const QByteArray full = toolkit::encodeJpeg(testsupport::noisePicture(203, 150, 5), encoding);
    const QByteArray photo = toolkit::encodeJpeg(testsupport::photoPicture(203, 150), encoding);
    const QByteArray cut = testsupport::cutShort(photo, testsupport::findMarker(photo, 0xDA) + 400);
    for (int eighths : {8, 1}) {
        toolkit::decodeJpeg(full, eighths);
        EXPECT_TRUE(testsupport::samePixels(toolkit::decodeJpeg(cut, eighths),
                                            testsupport::referenceDecode(cut, eighths)))
            << "at " << eighths << "/8";
    }
}

}  // namespace
