// Drawing primitives over QPainter with the semantics the board painting relies on.
#include "toolkit/canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace toolkit {

// Draws rectangles, scaled pictures and text through a QPainter, and measures text. The measuring
// functions and TextOut share this one font, so measured sizes match what is drawn. StretchDraw
// passes a picture through stretchImage, which averages source pixels by area using the weights
// from boxSpans, and hands the result to Draw. A canvas without a usable device keeps its painter
// inactive, and its drawing calls then do nothing.
QFont scoreFont() {
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // Used when there is no screen; at 96 the size is 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    qreal dpi = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi = screen->logicalDotsPerInchY();
    }
    // Pixels rather than points, so the size does not depend on the device drawn on.
    font.setPixelSize(std::max(1, qRound(8 * dpi / 72)));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

int scoreTextWidth(const QString& text) {
    return QFontMetrics(scoreFont()).horizontalAdvance(text);
}

int scoreTextHeight(const QString&) {
    // Like the platform's text extent: the font's full line height whatever the text.
    return QFontMetrics(scoreFont()).height();
}

namespace {

// Overlaps of target pixels with source pixels along one axis, in units of 1/dst source
// pixel: target t covers [t*src, (t+1)*src), source s covers [s*dst, (s+1)*dst), so the
// weights of every target pixel add up to src.
struct Span {
    int source;
    std::uint64_t weight;
};

// For src 3 and dst 2, target 0 covers [0, 3) and takes source 0 with weight 2 and source 1 with
// weight 1; target 1 takes source 1 with weight 1 and source 2 with weight 2. Both add up to 3.
// dst must be above 0, since it is a divisor here.
std::vector<std::vector<Span>> boxSpans(int src, int dst) {
    std::vector<std::vector<Span>> spans(static_cast<std::size_t>(dst));
    const std::int64_t s64 = src;
    const std::int64_t d64 = dst;
    for (std::int64_t t = 0; t < d64; ++t) {
        const std::int64_t begin = t * s64;
        const std::int64_t end = begin + s64;
        // The division finds the source pixel that contains begin, so the pixels before it are
        // never visited.
        for (std::int64_t s = begin / d64; s < s64 && s * d64 < end; ++s) {
            const std::int64_t overlap = std::min(end, (s + 1) * d64) - std::max(begin, s * d64);
            if (overlap > 0) {
                spans[static_cast<std::size_t>(t)].push_back(
                    {static_cast<int>(s), static_cast<std::uint64_t>(overlap)});
            }
        }
    }
    return spans;
}

}  // namespace

// Averages across first, then down, keeping whole weighted sums until the end, so each channel is
// rounded just once. A null source or a size of 0 or less gives a null image.
QImage stretchImage(const QImage& source, int w, int h) {
    if (source.isNull() || w <= 0 || h <= 0) {
        return QImage();
    }
    // The loops below read each scan line as an array of QRgb, which needs 32-bit pixels.
    const QImage src = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    const int sw = src.width();
    const int sh = src.height();
    QImage out(w, h, QImage::Format_RGB32);
    if (out.isNull()) {
        return QImage();
    }
    const auto xspans = boxSpans(sw, w);
    const auto yspans = boxSpans(sh, h);
    // The weights add up to sw across and sh down, so a target pixel's total weight is sw * sh
    // whatever the target size.
    const std::uint64_t denominator =
        static_cast<std::uint64_t>(sw) * static_cast<std::uint64_t>(sh);
    const auto width = static_cast<std::size_t>(w);

    // One source row averaged across, kept while the next target row still needs it.
    std::vector<std::uint64_t> row(width * 3);
    // No source row is held yet. When enlarging, several target rows in turn use the same source
    // row; when shrinking, two neighbours may share the one on their border.
    int rowOf = -1;
    std::vector<std::uint64_t> acc(width * 3);
    for (int ty = 0; ty < h; ++ty) {
        std::fill(acc.begin(), acc.end(), 0);
        for (const Span& ys : yspans[static_cast<std::size_t>(ty)]) {
            if (rowOf != ys.source) {
                const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(ys.source));
                for (std::size_t tx = 0; tx < width; ++tx) {
                    std::uint64_t r = 0, g = 0, b = 0;
                    for (const Span& xs : xspans[tx]) {
                        const QRgb p = line[xs.source];
                        r += xs.weight * static_cast<std::uint64_t>(qRed(p));
                        g += xs.weight * static_cast<std::uint64_t>(qGreen(p));
                        b += xs.weight * static_cast<std::uint64_t>(qBlue(p));
                    }
                    row[tx * 3] = r;
                    row[tx * 3 + 1] = g;
                    row[tx * 3 + 2] = b;
                }
                rowOf = ys.source;
            }
            for (std::size_t i = 0; i < acc.size(); ++i) {
                acc[i] += ys.weight * row[i];
            }
        }
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(ty));
        const auto channel = [&](std::size_t i) {
            // Adding half the divisor rounds to the nearest value. For 2 x 2 pixels reduced to
            // one, a sum of 41 gives (41 + 2) / 4 = 10 and a sum of 42 gives 11. The result cannot
            // exceed 255, as the sum is at most 255 times the denominator.
            return static_cast<int>((acc[i] + denominator / 2) / denominator);
        };
        for (std::size_t tx = 0; tx < width; ++tx) {
            target[tx] = qRgb(channel(tx * 3), channel(tx * 3 + 1), channel(tx * 3 + 2));
        }
    }
    return out;
}

TCanvas::TCanvas(QPaintDevice* device) {
    // A null device or one without area leaves the painter inactive, the state the drawing methods
    // test first.
    if (device && device->width() > 0 && device->height() > 0) {
        painter_.begin(device);
    }
}

// The painter works directly on the bitmap's own image, so the bitmap must outlive the canvas and
// not be resized meanwhile.
TCanvas::TCanvas(TBitmap& bitmap) : TCanvas(bitmap.Empty() ? nullptr : &bitmap.image()) {}

TCanvas::~TCanvas() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

// The right and bottom edges are exclusive: (0, 0, 10, 5) fills columns 0 to 9 and rows 0 to 4.
// Corners may come in either order.
void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    if (X1 > X2) {
        std::swap(X1, X2);
    }
    if (Y1 > Y2) {
        std::swap(Y1, Y2);
    }
    if (!painter_.isActive() || X1 == X2 || Y1 == Y2) {
        return;
    }
    painter_.fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), penColor);
    // The pen colour fills the whole area first and the brush colour then covers all but a
    // one-pixel border. At 2 pixels or less either way there is no inside, so the pen colour
    // remains.
    if (X2 - X1 > 2 && Y2 - Y1 > 2) {
        painter_.fillRect(QRect(X1 + 1, Y1 + 1, X2 - X1 - 2, Y2 - Y1 - 2), brushColor);
    }
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap* picture) {
    if (!painter_.isActive() || !picture || picture->Empty() || r.Right <= r.Left ||
        r.Bottom <= r.Top) {
        return;
    }
    Draw(r.Left, r.Top, stretchImage(picture->image(), r.Right - r.Left, r.Bottom - r.Top));
}

void TCanvas::Draw(int x, int y, const QImage& image) {
    if (!painter_.isActive() || image.isNull()) {
        return;
    }
    painter_.drawImage(x, y, image);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (!painter_.isActive()) {
        return;
    }
    const QFont font = scoreFont();
    painter_.setFont(font);
    painter_.setPen(textColor);
    painter_.setBackgroundMode(Qt::TransparentMode);
    // drawText places the baseline at the given point, so the ascent is added to make y the top of
    // the text line.
    painter_.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

}  // namespace toolkit
