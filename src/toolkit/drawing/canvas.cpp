// Drawing primitives over QPainter with the semantics the board painting relies on.
#include "toolkit/drawing/canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace toolkit {

int toDevicePixels(int logical, qreal ratio) {
    const double device = std::floor(static_cast<double>(logical) * ratio + 0.5);
    return static_cast<int>(std::clamp(device, double{INT_MIN}, double{INT_MAX}));
}

namespace {

// Overlaps of target pixels with source pixels along one axis, in units of 1/dst source
// pixel: target t covers [t*src, (t+1)*src), source s covers [s*dst, (s+1)*dst), so the
// weights of every target pixel add up to src. Target t takes the source pixels from first[t]
// on, with the weights weight[begin[t]] .. weight[begin[t + 1] - 1]; one flat array, as the
// inner loops run over it for every row.
struct BoxSpans {
    std::vector<int> first;
    std::vector<std::size_t> begin;
    std::vector<std::uint64_t> weight;
};

BoxSpans boxSpans(int src, int dst) {
    BoxSpans spans;
    spans.first.resize(static_cast<std::size_t>(dst));
    spans.begin.resize(static_cast<std::size_t>(dst) + 1);
    const std::int64_t s64 = src;
    const std::int64_t d64 = dst;
    for (std::int64_t t = 0; t < d64; ++t) {
        const std::int64_t begin = t * s64;
        const std::int64_t end = begin + s64;
        spans.first[static_cast<std::size_t>(t)] = static_cast<int>(begin / d64);
        spans.begin[static_cast<std::size_t>(t)] = spans.weight.size();
        for (std::int64_t s = begin / d64; s < s64 && s * d64 < end; ++s) {
            const std::int64_t overlap = std::min(end, (s + 1) * d64) - std::max(begin, s * d64);
            spans.weight.push_back(static_cast<std::uint64_t>(overlap));
        }
    }
    spans.begin[static_cast<std::size_t>(dst)] = spans.weight.size();
    return spans;
}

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

// The loop below is built twice where the compiler can: for processors with AVX2, whose vector
// multiply takes eight 32-bit sums at once, and for any other; the program picks one at start.
#if defined(__x86_64__) && defined(__GNUC__)
#define DUOMIRA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define DUOMIRA_VECTOR_CLONES
#endif

// Adds weight times each pixel of a source row to the per-channel column sums.
DUOMIRA_VECTOR_CLONES void addWeightedRow(const QRgb* line, std::size_t n, std::uint32_t weight,
                                          std::uint32_t* red, std::uint32_t* green,
                                          std::uint32_t* blue) {
    for (std::size_t x = 0; x < n; ++x) {
        red[x] += weight * static_cast<std::uint32_t>(qRed(line[x]));
        green[x] += weight * static_cast<std::uint32_t>(qGreen(line[x]));
        blue[x] += weight * static_cast<std::uint32_t>(qBlue(line[x]));
    }
}

// The rows of stretchImage, one target row at a time: first the source rows under it, weighted,
// summed into one row per channel (a loop the compiler turns into vector code), then that row
// averaged across. Sum holds a column's sum: at most 255 * the source height.
template <class Sum>
void stretchRows(const QImage& src, QImage& out) {
    const BoxSpans xspans = boxSpans(src.width(), out.width());
    const BoxSpans yspans = boxSpans(src.height(), out.height());
    const RoundedDivision average(static_cast<std::uint64_t>(src.width()) *
                                  static_cast<std::uint64_t>(src.height()));
    const auto sw = static_cast<std::size_t>(src.width());
    const auto w = static_cast<std::size_t>(out.width());
    const auto h = static_cast<std::size_t>(out.height());
    std::vector<Sum> columns(sw * 3);
    Sum* const red = columns.data();
    Sum* const green = red + sw;
    Sum* const blue = green + sw;
    for (std::size_t ty = 0; ty < h; ++ty) {
        std::fill(columns.begin(), columns.end(), Sum{0});
        for (std::size_t k = yspans.begin[ty]; k < yspans.begin[ty + 1]; ++k) {
            const int sy = yspans.first[ty] + static_cast<int>(k - yspans.begin[ty]);
            const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
            const auto weight = static_cast<Sum>(yspans.weight[k]);
            if constexpr (std::is_same_v<Sum, std::uint32_t>) {
                addWeightedRow(line, sw, weight, red, green, blue);
            } else {  // the same, 64 bits wide
                for (std::size_t x = 0; x < sw; ++x) {
                    red[x] += weight * static_cast<Sum>(qRed(line[x]));
                    green[x] += weight * static_cast<Sum>(qGreen(line[x]));
                    blue[x] += weight * static_cast<Sum>(qBlue(line[x]));
                }
            }
        }
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(ty)));
        for (std::size_t tx = 0; tx < w; ++tx) {
            const auto first = static_cast<std::size_t>(xspans.first[tx]);
            const std::uint64_t* weight = xspans.weight.data() + xspans.begin[tx];
            const std::size_t n = xspans.begin[tx + 1] - xspans.begin[tx];
            std::uint64_t r = 0, g = 0, b = 0;
            for (std::size_t i = 0; i < n; ++i) {
                r += weight[i] * red[first + i];
                g += weight[i] * green[first + i];
                b += weight[i] * blue[first + i];
            }
            target[tx] = qRgb(average(r), average(g), average(b));
        }
    }
}

}  // namespace

QImage stretchImage(const QImage& source, int w, int h) {
    if (source.isNull() || w <= 0 || h <= 0) {
        return QImage();
    }
    const QImage src = asRgb32(source);
    QImage out(w, h, QImage::Format_RGB32);
    if (out.isNull()) {
        return QImage();
    }
    // 32-bit sums, twice as many to a vector instruction, whenever they cannot overflow.
    if (static_cast<std::uint64_t>(src.height()) * 255 <= UINT32_MAX) {
        stretchRows<std::uint32_t>(src, out);
    } else {
        stretchRows<std::uint64_t>(src, out);
    }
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
    const QImage src = asRgb32(source);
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

TCanvas::TCanvas(QPaintDevice* device) {
    if (device && device->width() > 0 && device->height() > 0) {
        painter_.begin(device);
    }
}

TCanvas::TCanvas(TBitmap& bitmap)
    : image_(&bitmap.image()), ratio_(bitmap.image().devicePixelRatio()) {
    if (bitmap.Empty()) {
        return;
    }
    // QPainter would scale everything by the image's ratio; this canvas places each edge on the
    // device pixels itself, so it paints on the image as one of ratio 1 meanwhile. Only the
    // image's description changes, not its pixels.
    image_->setDevicePixelRatio(1);
    painter_.begin(image_);
}

TCanvas::~TCanvas() {
    if (painter_.isActive()) {
        painter_.end();
    }
    if (image_ && !image_->isNull()) {
        image_->setDevicePixelRatio(ratio_);
    }
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    if (X1 > X2) {
        std::swap(X1, X2);
    }
    if (Y1 > Y2) {
        std::swap(Y1, Y2);
    }
    X1 = Device(X1);
    Y1 = Device(Y1);
    X2 = Device(X2);
    Y2 = Device(Y2);
    if (!painter_.isActive() || X1 == X2 || Y1 == Y2) {
        return;
    }
    const int w = X2 - X1;
    const int h = Y2 - Y1;
    const int pen = std::max(1, Device(1));
    if (w <= 2 * pen || h <= 2 * pen) {
        painter_.fillRect(QRect(X1, Y1, w, h), penColor);
        return;
    }
    // The outline as four strips around the fill: no pixel is written twice, which counts when
    // the rectangle is the whole surface.
    painter_.fillRect(QRect(X1, Y1, w, pen), penColor);
    painter_.fillRect(QRect(X1, Y2 - pen, w, pen), penColor);
    painter_.fillRect(QRect(X1, Y1 + pen, pen, h - 2 * pen), penColor);
    painter_.fillRect(QRect(X2 - pen, Y1 + pen, pen, h - 2 * pen), penColor);
    painter_.fillRect(QRect(X1 + pen, Y1 + pen, w - 2 * pen, h - 2 * pen), brushColor);
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap* picture) {
    if (!painter_.isActive() || !picture || picture->Empty() || r.Right <= r.Left ||
        r.Bottom <= r.Top) {
        return;
    }
    const int left = Device(r.Left);
    const int top = Device(r.Top);
    const int right = Device(r.Right);
    const int bottom = Device(r.Bottom);
    if (right > left && bottom > top) {
        drawPixels(left, top, stretchImage(picture->image(), right - left, bottom - top));
    }
}

void TCanvas::Draw(int x, int y, const QImage& image) {
    drawPixels(Device(x), Device(y), image);
}

void TCanvas::drawPixels(int deviceX, int deviceY, const QImage& image) {
    if (!painter_.isActive() || image.isNull()) {
        return;
    }
    if (image.devicePixelRatio() == 1) {
        painter_.drawImage(deviceX, deviceY, image);
    } else {
        painter_.drawImage(QRect(QPoint(deviceX, deviceY), image.size()), image);
    }
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (!painter_.isActive()) {
        return;
    }
    painter_.setFont(Font);
    painter_.setPen(textColor);
    painter_.setBackgroundMode(Qt::TransparentMode);
    // Laid out in logical pixels, rendered at the ratio: sharp on a high-resolution screen.
    if (ratio_ != 1) {
        painter_.setTransform(QTransform::fromScale(ratio_, ratio_));
    }
    painter_.drawText(QPoint(x, y + QFontMetrics(Font).ascent()), text);
    painter_.resetTransform();
}

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(Font).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const {
    return QFontMetrics(Font).height();
}

}  // namespace toolkit
