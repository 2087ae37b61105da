// SPDX-License-Identifier: GPL-3.0-or-later
// Scaling by area averaging, written for speed: the card pictures are scaled on every resize.
#include "toolkit/drawing/area_scaling.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "toolkit/drawing/box_spans.h"
#include "toolkit/drawing/scaled_rows.h"

namespace toolkit::scaling {

namespace {

// n / d rounded half up, for one d and many n: a multiplication by 1/d, corrected by one where
// the floating point falls short or over. A division per channel would cost more than the
// averaging itself.
class RoundedDivision {
public:
    explicit RoundedDivision(std::uint64_t d)
        : d_(d), half_(d / 2), inverse_(1.0 / static_cast<double>(d)) {}

    int operator()(std::uint64_t n) const {
        n += half_;
        // Through a signed integer: one instruction, where an unsigned one takes several.
        auto q = static_cast<std::uint64_t>(
            static_cast<std::int64_t>(static_cast<double>(n) * inverse_));
        if (q * d_ > n) {
            --q;
        } else if ((q + 1) * d_ <= n) {
            ++q;
        }
        return static_cast<int>(q);
    }

private:
    std::uint64_t d_;
    std::uint64_t half_;
    double inverse_;
};

QImage asRgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

// The scaler reads 32-bit pixels and the 24-bit ones the card pictures are held in as they are;
// any other format is taken to 32 bits first.
QImage asScalable(const QImage& image) {
    return image.format() == QImage::Format_RGB888 ? image : asRgb32(image);
}

// The loop below is built twice where the compiler can: for processors with AVX2, whose vector
// multiply takes eight 32-bit sums at once, and for any other; the program picks one at start.
#if defined(__x86_64__) && defined(__GNUC__)
#define DUOMIRA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define DUOMIRA_VECTOR_CLONES
#endif

// Adds weight times each pixel of a source row to the per-channel column sums.
DUOMIRA_VECTOR_CLONES void addWeightedRow(const QRgb* __restrict line, std::size_t n,
                                          std::uint32_t weight, std::uint32_t* __restrict red,
                                          std::uint32_t* __restrict green,
                                          std::uint32_t* __restrict blue) {
    for (std::size_t x = 0; x < n; ++x) {
        red[x] += weight * static_cast<std::uint32_t>(qRed(line[x]));
        green[x] += weight * static_cast<std::uint32_t>(qGreen(line[x]));
        blue[x] += weight * static_cast<std::uint32_t>(qBlue(line[x]));
    }
}

// The same for a row of 24-bit pixels: red, green and blue bytes.
DUOMIRA_VECTOR_CLONES void addWeightedRow(const uchar* __restrict line, std::size_t n,
                                          std::uint32_t weight, std::uint32_t* __restrict red,
                                          std::uint32_t* __restrict green,
                                          std::uint32_t* __restrict blue) {
    for (std::size_t x = 0; x < n; ++x) {
        red[x] += weight * line[3 * x];
        green[x] += weight * line[3 * x + 1];
        blue[x] += weight * line[3 * x + 2];
    }
}

// The same, 64 bits wide, for either kind of row.
void addWeightedRowWide(const uchar* line, bool packed, std::size_t n, std::uint64_t weight,
                        std::uint64_t* red, std::uint64_t* green, std::uint64_t* blue) {
    const auto* pixels = reinterpret_cast<const QRgb*>(line);
    for (std::size_t x = 0; x < n; ++x) {
        red[x] += weight * (packed ? line[3 * x] : qRed(pixels[x]));
        green[x] += weight * (packed ? line[3 * x + 1] : qGreen(pixels[x]));
        blue[x] += weight * (packed ? line[3 * x + 2] : qBlue(pixels[x]));
    }
}

// The source rows under target row ty, weighted, summed into one row per channel. Sum holds a
// column's sum: at most 255 * the source height.
template <class Sum>
void sumColumns(const QImage& src, const BoxSpans& yspans, std::size_t ty, Sum* red, Sum* green,
                Sum* blue) {
    const auto sw = static_cast<std::size_t>(src.width());
    const bool packed = src.format() == QImage::Format_RGB888;
    std::fill(red, red + sw, Sum{0});
    std::fill(green, green + sw, Sum{0});
    std::fill(blue, blue + sw, Sum{0});
    for (std::size_t k = yspans.begin[ty]; k < yspans.begin[ty + 1]; ++k) {
        const int sy = yspans.first[ty] + static_cast<int>(k - yspans.begin[ty]);
        const uchar* line = src.constScanLine(sy);
        const auto weight = static_cast<Sum>(yspans.weight[k]);
        if constexpr (!std::is_same_v<Sum, std::uint32_t>) {
            addWeightedRowWide(line, packed, sw, weight, red, green, blue);
        } else if (packed) {
            addWeightedRow(line, sw, weight, red, green, blue);
        } else {
            addWeightedRow(reinterpret_cast<const QRgb*>(line), sw, weight, red, green, blue);
        }
    }
}

QRgb* targetRow(QImage& out, const QRect& area, std::size_t ty) {
    return reinterpret_cast<QRgb*>(out.scanLine(area.top() + static_cast<int>(ty))) + area.left();
}

// The rows of the scaled picture for any size, one target row at a time: the column sums, then
// that row averaged across. Total holds a target pixel's sum, at most 255 * the source's area.
template <class Sum, class Total>
void stretchRows(const QImage& src, QImage& out, const QRect& area) {
    const BoxSpans xspans = boxSpans(src.width(), area.width());
    const BoxSpans yspans = boxSpans(src.height(), area.height());
    const RoundedDivision average(static_cast<std::uint64_t>(src.width()) *
                                  static_cast<std::uint64_t>(src.height()));
    const auto sw = static_cast<std::size_t>(src.width());
    std::vector<Sum> columns(sw * 3);
    Sum* const red = columns.data();
    Sum* const green = red + sw;
    Sum* const blue = green + sw;
    for (std::size_t ty = 0; ty < static_cast<std::size_t>(area.height()); ++ty) {
        sumColumns(src, yspans, ty, red, green, blue);
        QRgb* const target = targetRow(out, area, ty);
        for (std::size_t tx = 0; tx < static_cast<std::size_t>(area.width()); ++tx) {
            const auto first = static_cast<std::size_t>(xspans.first[tx]);
            const std::uint32_t* weight = xspans.weight.data() + xspans.begin[tx];
            const std::size_t n = xspans.begin[tx + 1] - xspans.begin[tx];
            Total r = 0, g = 0, b = 0;
            for (std::size_t i = 0; i < n; ++i) {
                r += Total{weight[i]} * red[first + i];
                g += Total{weight[i]} * green[first + i];
                b += Total{weight[i]} * blue[first + i];
            }
            target[tx] = qRgb(average(r), average(g), average(b));
        }
    }
}

// The horizontal spans laid out for vector code: every target pixel takes the same number of
// source columns (taps), those past its span with weight 0; tap k of target pixel tx is
// index[k * w + tx], weighted weight[k * w + tx].
struct Taps {
    std::size_t count = 0;
    std::vector<std::int32_t> index;
    std::vector<std::uint32_t> weight;
};

Taps tapsOf(const BoxSpans& spans) {
    const std::size_t w = spans.first.size();
    Taps taps;
    taps.count = mostTaps(spans);
    taps.index.resize(taps.count * w);
    taps.weight.resize(taps.count * w);
    for (std::size_t tx = 0; tx < w; ++tx) {
        const std::size_t n = spans.begin[tx + 1] - spans.begin[tx];
        for (std::size_t k = 0; k < taps.count; ++k) {
            taps.index[k * w + tx] = spans.first[tx] + static_cast<std::int32_t>(k < n ? k : 0);
            taps.weight[k * w + tx] = k < n ? spans.weight[spans.begin[tx] + k] : 0;
        }
    }
    return taps;
}

// Adds one tap of every target pixel of a row: sum[tx] += weight[tx] * column[index[tx]].
DUOMIRA_VECTOR_CLONES void addTap(const std::uint32_t* __restrict column,
                                  const std::int32_t* __restrict index,
                                  const std::uint32_t* __restrict weight, std::size_t w,
                                  std::uint32_t* __restrict sum) {
    for (std::size_t tx = 0; tx < w; ++tx) {
        sum[tx] += weight[tx] * column[index[tx]];
    }
}

// Each channel's sum divided by the area, rounded half up, into a row of pixels. The sums and
// the rounding stay below 2^31, the area at or below 2^23: in double the quotient is off by at
// most 2^-44, and a quotient that is not whole lies at least 2^-23 from the next whole number,
// so adding 2^-30 before cutting off the fraction gives the exact result.
DUOMIRA_VECTOR_CLONES void averageRow(const std::uint32_t* __restrict red,
                                      const std::uint32_t* __restrict green,
                                      const std::uint32_t* __restrict blue, std::size_t w,
                                      std::int32_t half, double inverse, QRgb* __restrict target) {
    const auto quotient = [half, inverse](std::uint32_t sum) {
        const double exact = static_cast<double>(static_cast<std::int32_t>(sum) + half) * inverse;
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(exact + 0x1p-30));
    };
    for (std::size_t tx = 0; tx < w; ++tx) {
        target[tx] =
            0xff000000u | quotient(red[tx]) << 16 | quotient(green[tx]) << 8 | quotient(blue[tx]);
    }
}

}  // namespace

// Every sum in 32 bits and every loop in vector code.
void stretchSmallRows(const QImage& src, QImage& out, const QRect& area) {
    const Taps taps = tapsOf(boxSpans(src.width(), area.width()));
    const BoxSpans yspans = boxSpans(src.height(), area.height());
    const std::int32_t pixels = src.width() * src.height();
    const auto sw = static_cast<std::size_t>(src.width());
    const auto w = static_cast<std::size_t>(area.width());
    std::vector<std::uint32_t> sums(sw * 3 + w * 3);
    std::uint32_t* const columns[3] = {sums.data(), sums.data() + sw, sums.data() + 2 * sw};
    std::uint32_t* const pixelSums[3] = {columns[2] + sw, columns[2] + sw + w,
                                         columns[2] + sw + 2 * w};
    for (std::size_t ty = 0; ty < static_cast<std::size_t>(area.height()); ++ty) {
        sumColumns(src, yspans, ty, columns[0], columns[1], columns[2]);
        std::fill(pixelSums[0], pixelSums[0] + 3 * w, 0u);
        for (int channel = 0; channel < 3; ++channel) {
            for (std::size_t k = 0; k < taps.count; ++k) {
                addTap(columns[channel], taps.index.data() + k * w, taps.weight.data() + k * w, w,
                       pixelSums[channel]);
            }
        }
        averageRow(pixelSums[0], pixelSums[1], pixelSums[2], w, pixels / 2, 1.0 / pixels,
                   targetRow(out, area, ty));
    }
}

}  // namespace toolkit::scaling

namespace toolkit {

void stretchInto(const QImage& source, QImage& target, const QRect& area) {
    if (source.isNull() || area.isEmpty()) {
        return;
    }
    Q_ASSERT(target.format() == QImage::Format_RGB32 && target.rect().contains(area));
    const QImage src = scaling::asScalable(source);
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(src.width()) * static_cast<std::uint64_t>(src.height());
    // 32-bit sums while 255 times the area, plus the rounding, stays below 2^31, in AVX2 where
    // the processor has it; 64-bit sums for larger areas, and for columns that 32 bits cannot
    // hold.
    if (pixels > static_cast<std::uint64_t>(scaling::kMaxSmallPixels)) {
        if (static_cast<std::uint64_t>(src.height()) * 255 <= UINT32_MAX) {
            scaling::stretchRows<std::uint32_t, std::uint64_t>(src, target, area);
        } else {
            scaling::stretchRows<std::uint64_t, std::uint64_t>(src, target, area);
        }
    } else if (scaling::avx2RowsCanScale(src, area)) {
        scaling::stretchSmallRowsAvx2(src, target, area);
    } else {
        scaling::stretchSmallRows(src, target, area);
    }
}

QImage stretchImage(const QImage& source, int w, int h) {
    if (source.isNull() || w <= 0 || h <= 0) {
        return QImage();
    }
    QImage out(w, h, QImage::Format_RGB32);
    if (out.isNull()) {
        return QImage();
    }
    stretchInto(source, out, out.rect());
    return out;
}

QImage halveImage(const QImage& source) {
    if (source.isNull()) {
        return QImage();
    }
    const int w = (source.width() + 1) / 2;
    const int h = (source.height() + 1) / 2;
    if (source.width() % 2 != 0 || source.height() % 2 != 0) {
        return stretchImage(source, w, h);
    }
    const QImage src = scaling::asRgb32(source);
    QImage out(w, h, QImage::Format_RGB32);
    if (out.isNull()) {
        return QImage();
    }
    // Red and blue side by side in one word, green in another: four 8-bit values and the
    // rounding add up to at most 1022, so the lanes never spill into each other.
    constexpr QRgb kRedBlue = 0x00ff00ff;
    constexpr QRgb kGreen = 0x0000ff00;
    for (int y = 0; y < h; ++y) {
        const auto* upper = reinterpret_cast<const QRgb*>(src.constScanLine(2 * y));
        const auto* lower = reinterpret_cast<const QRgb*>(src.constScanLine(2 * y + 1));
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb a = upper[2 * x], b = upper[2 * x + 1];
            const QRgb c = lower[2 * x], d = lower[2 * x + 1];
            const QRgb redBlue =
                (a & kRedBlue) + (b & kRedBlue) + (c & kRedBlue) + (d & kRedBlue) + 0x00020002;
            const QRgb green = (a & kGreen) + (b & kGreen) + (c & kGreen) + (d & kGreen) + 0x200;
            target[x] = 0xff000000 | ((redBlue >> 2) & kRedBlue) | ((green >> 2) & kGreen);
        }
    }
    return out;
}

}  // namespace toolkit
