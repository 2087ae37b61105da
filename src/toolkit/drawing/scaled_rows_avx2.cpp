// SPDX-License-Identifier: GPL-3.0-or-later
// Area-averaging rows in AVX2: the card pictures are scaled at every step of a resize, and on a
// screen of ratio 2 this is half of what a step costs.
//
// Down the columns, two source rows at a time: their pixels side by side as 16-bit numbers,
// multiplied by the two rows' weights and added in pairs by one instruction (vpmaddwd), into
// 32-bit sums of blue, green, red and alpha per source column, kept in registers for all the
// rows of a target row, whose source rows are asked from memory a target row ahead. Across, two
// target pixels at a time, each adding its columns' four sums at once, then divided as the
// portable code does, so both give the same pixels.
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/drawing/box_spans.h"
#include "toolkit/drawing/scaled_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DUOMIRA_AVX2 __attribute__((target("avx2")))
#endif

namespace toolkit::scaling {

#ifdef DUOMIRA_AVX2

namespace {

constexpr std::uint32_t kMaxRowWeight = 0x7fff;
// How many target rows ahead the source rows are asked for.
constexpr std::size_t kPrefetchRows = 1;

const uchar* sourceRow(const QImage& src, int y) {
    return src.constScanLine(y);
}

// The source rows under one target row, two at a time: the rows of each pair and their two
// weights packed as vpmaddwd takes them (the first's in the low half). An odd last row is paired
// with itself at weight 0.
struct RowPairs {
    std::vector<const uchar*> upper, lower;
    std::vector<std::uint32_t> weights;
    bool packed = false;  // 24-bit pixels (red, green, blue bytes) rather than 32-bit ones

    void take(const QImage& src, const BoxSpans& yspans, std::size_t ty) {
        packed = src.format() == QImage::Format_RGB888;
        const std::size_t begin = yspans.begin[ty];
        const std::size_t rows = yspans.begin[ty + 1] - begin;
        upper.clear();
        lower.clear();
        weights.clear();
        for (std::size_t k = 0; k < rows; k += 2) {
            const bool pair = k + 1 < rows;
            const int y = yspans.first[ty] + static_cast<int>(k);
            upper.push_back(sourceRow(src, y));
            lower.push_back(pair ? sourceRow(src, y + 1) : upper.back());
            const std::uint32_t lowerWeight = pair ? yspans.weight[begin + k + 1] : 0;
            weights.push_back(lowerWeight << 16 | yspans.weight[begin + k]);
        }
    }
};

// Asks for the source rows up to the end of target row ty (those not asked for yet) while an
// earlier row is summed: the kept pictures of a board are tens of megabytes, read from memory at
// every resize step, and the summing would wait on them far more than it computes.
struct RowPrefetch {
    int next = 0;

    void upTo(const QImage& src, const BoxSpans& yspans, std::size_t ty) {
        const int end =
            yspans.first[ty] + static_cast<int>(yspans.begin[ty + 1] - yspans.begin[ty]);
        const auto bytes = static_cast<std::size_t>(src.bytesPerLine());
        for (; next < end; ++next) {
            const auto* line = reinterpret_cast<const char*>(sourceRow(src, next));
            for (std::size_t at = 0; at < bytes; at += 64) {
                __builtin_prefetch(line + at);
            }
        }
    }
};

// Eight pixels of a row from column x on, as the bytes of 32-bit pixels lie. Of 24-bit pixels
// four go into each half, spread to four bytes with the alpha byte set: 28 bytes are read.
DUOMIRA_AVX2 __m256i eightPixels(const uchar* row, std::size_t x, bool packed) {
    if (!packed) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 4 * x));
    }
    const uchar* at = row + 3 * x;
    const __m256i bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(at + 12),
                                              reinterpret_cast<const __m128i*>(at));
    const __m256i spread = _mm256_shuffle_epi8(
        bytes, _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2, 1, 0, -1,
                                5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1));
    return _mm256_or_si256(spread, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
}

// Channel c (blue, green, red, alpha as the bytes of a 32-bit pixel lie) of pixel x.
std::int32_t channelOf(const uchar* row, std::size_t x, int c, bool packed) {
    if (!packed) {
        return row[4 * x + static_cast<std::size_t>(c)];
    }
    return c == 3 ? 0xff : row[3 * x + static_cast<std::size_t>(2 - c)];
}

// The column sums of one target row: sums[4 * x + c] for channel c (blue, green, red, alpha as
// the bytes of a pixel lie) of source column x.
DUOMIRA_AVX2 void sumColumns(const RowPairs& rows, std::size_t sw, std::int32_t* sums) {
    const std::size_t pairs = rows.weights.size();
    const __m256i zero = _mm256_setzero_si256();
    // Eight 24-bit pixels are read as 28 bytes: the last four must still lie in the row.
    const std::size_t readAhead = rows.packed ? 10 : 8;
    std::size_t x = 0;
    for (; x + readAhead <= sw; x += 8) {
        // Pixels 0 | 4, 1 | 5, 2 | 6 and 3 | 7 of the eight, as AVX2 unpacks within each half.
        __m256i acc[4] = {zero, zero, zero, zero};
        for (std::size_t k = 0; k < pairs; ++k) {
            const __m256i weights = _mm256_set1_epi32(static_cast<int>(rows.weights[k]));
            const __m256i a = eightPixels(rows.upper[k], x, rows.packed);
            const __m256i b = eightPixels(rows.lower[k], x, rows.packed);
            const __m256i a01 = _mm256_unpacklo_epi8(a, zero);
            const __m256i a23 = _mm256_unpackhi_epi8(a, zero);
            const __m256i b01 = _mm256_unpacklo_epi8(b, zero);
            const __m256i b23 = _mm256_unpackhi_epi8(b, zero);
            acc[0] = _mm256_add_epi32(acc[0],
                                      _mm256_madd_epi16(_mm256_unpacklo_epi16(a01, b01), weights));
            acc[1] = _mm256_add_epi32(acc[1],
                                      _mm256_madd_epi16(_mm256_unpackhi_epi16(a01, b01), weights));
            acc[2] = _mm256_add_epi32(acc[2],
                                      _mm256_madd_epi16(_mm256_unpacklo_epi16(a23, b23), weights));
            acc[3] = _mm256_add_epi32(acc[3],
                                      _mm256_madd_epi16(_mm256_unpackhi_epi16(a23, b23), weights));
        }
        auto* out = reinterpret_cast<__m256i*>(sums + 4 * x);
        _mm256_storeu_si256(out, _mm256_permute2x128_si256(acc[0], acc[1], 0x20));
        _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(acc[2], acc[3], 0x20));
        _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(acc[0], acc[1], 0x31));
        _mm256_storeu_si256(out + 3, _mm256_permute2x128_si256(acc[2], acc[3], 0x31));
    }
    for (; x < sw; ++x) {
        std::int32_t channel[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < pairs; ++k) {
            const auto upperWeight = static_cast<std::int32_t>(rows.weights[k] & 0xffff);
            const auto lowerWeight = static_cast<std::int32_t>(rows.weights[k] >> 16);
            for (int c = 0; c < 4; ++c) {
                channel[c] += upperWeight * channelOf(rows.upper[k], x, c, rows.packed) +
                              lowerWeight * channelOf(rows.lower[k], x, c, rows.packed);
            }
        }
        for (int c = 0; c < 4; ++c) {
            sums[4 * x + static_cast<std::size_t>(c)] = channel[c];
        }
    }
}

// The columns of target pixels taken two at a time, both with the same number of taps (those
// past a pixel's own columns at weight 0): tap k of pair p reads the four sums at offset[2e] and
// offset[2e + 1] for e = p * count + k, weighted by the eight lanes laneWeight[8e ..], the
// first pixel's weight four times and then the second's. An odd last pixel is paired with
// itself.
struct PixelPairs {
    std::size_t count;
    std::vector<std::uint32_t> offset;
    std::vector<std::uint32_t> laneWeight;

    explicit PixelPairs(const BoxSpans& xspans) : count(mostTaps(xspans)) {
        const std::size_t w = xspans.first.size();
        const std::size_t pairs = (w + 1) / 2;
        offset.resize(pairs * count * 2);
        laneWeight.resize(pairs * count * 8);
        for (std::size_t p = 0; p < pairs; ++p) {
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t e = p * count + k;
                for (std::size_t half = 0; half < 2; ++half) {
                    const std::size_t tx = std::min(2 * p + half, w - 1);
                    const std::size_t n = xspans.begin[tx + 1] - xspans.begin[tx];
                    const auto column =
                        static_cast<std::size_t>(xspans.first[tx]) + (k < n ? k : 0);
                    offset[2 * e + half] = static_cast<std::uint32_t>(4 * column);
                    std::fill_n(laneWeight.begin() + static_cast<std::ptrdiff_t>(8 * e + 4 * half),
                                4, k < n ? xspans.weight[xspans.begin[tx] + k] : 0u);
                }
            }
        }
    }
};

// Divides the eight sums of two pixels by the area, rounded half up, exactly as the portable
// code does it; the two pixels in the low 64 bits.
DUOMIRA_AVX2 __m128i averageOfTwo(__m256i total, std::int32_t half, double inverse) {
    const __m256i rounded = _mm256_add_epi32(total, _mm256_set1_epi32(half));
    const __m256d inverses = _mm256_set1_pd(inverse);
    const __m256d nudge = _mm256_set1_pd(0x1p-30);
    const __m256d first =
        _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(rounded)), inverses);
    const __m256d second =
        _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(rounded, 1)), inverses);
    const __m128i words = _mm_packus_epi32(_mm256_cvttpd_epi32(_mm256_add_pd(first, nudge)),
                                           _mm256_cvttpd_epi32(_mm256_add_pd(second, nudge)));
    return _mm_or_si128(_mm_packus_epi16(words, words),
                        _mm_set1_epi32(static_cast<int>(0xff000000u)));
}

// One target row of w pixels from the column sums: each pixel's weighted columns added, then
// divided by the area.
DUOMIRA_AVX2 void averageAcross(const std::int32_t* sums, const PixelPairs& pairs, std::size_t w,
                                std::int32_t half, double inverse, QRgb* target) {
    const std::uint32_t* offset = pairs.offset.data();
    const std::uint32_t* laneWeight = pairs.laneWeight.data();
    for (std::size_t tx = 0; tx < w; tx += 2) {
        __m256i total = _mm256_setzero_si256();
        for (std::size_t k = 0; k < pairs.count; ++k, offset += 2, laneWeight += 8) {
            const __m256i columns = _mm256_inserti128_si256(
                _mm256_castsi128_si256(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + offset[0]))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + offset[1])), 1);
            const __m256i weights =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(laneWeight));
            total = _mm256_add_epi32(total, _mm256_mullo_epi32(columns, weights));
        }
        const __m128i two = averageOfTwo(total, half, inverse);
        if (tx + 1 < w) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(target + tx), two);
        } else {
            target[tx] = static_cast<QRgb>(_mm_cvtsi128_si32(two));
        }
    }
}

}  // namespace

bool avx2RowsCanScale(const QImage& src, const QRect& area) {
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    // A row's weight is at most the smaller of the two heights.
    return hasAvx2 &&
           static_cast<std::uint32_t>(qMin(src.height(), area.height())) <= kMaxRowWeight;
}

void stretchSmallRowsAvx2(const QImage& src, QImage& out, const QRect& area) {
    const BoxSpans xspans = boxSpans(src.width(), area.width());
    const BoxSpans yspans = boxSpans(src.height(), area.height());
    const std::int32_t pixels = src.width() * src.height();
    const auto sw = static_cast<std::size_t>(src.width());
    std::vector<std::int32_t> sums(4 * sw);
    RowPairs rows;
    const PixelPairs pixelPairs(xspans);
    const auto w = static_cast<std::size_t>(area.width());
    const std::size_t th = static_cast<std::size_t>(area.height());
    RowPrefetch prefetch;
    for (std::size_t ty = 0; ty < th; ++ty) {
        rows.take(src, yspans, ty);
        prefetch.upTo(src, yspans, std::min(ty + kPrefetchRows, th - 1));
        sumColumns(rows, sw, sums.data());
        averageAcross(
            sums.data(), pixelPairs, w, pixels / 2, 1.0 / pixels,
            reinterpret_cast<QRgb*>(out.scanLine(area.top() + static_cast<int>(ty))) + area.left());
    }
}

#else  // no AVX2 to be had: the portable rows do all the scaling

bool avx2RowsCanScale(const QImage&, const QRect&) {
    return false;
}

void stretchSmallRowsAvx2(const QImage& src, QImage& out, const QRect& area) {
    stretchSmallRows(src, out, area);
}

#endif

}  // namespace toolkit::scaling
