// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of painting a bitmap in bands on several threads.
#include "toolkit/drawing/banded_painting.h"

#include <gtest/gtest.h>

#include <QThreadPool>
#include <algorithm>
#include <mutex>
#include <random>

#include "support/qt_app.h"

namespace toolkit {
namespace {

// Paints one scene with a single canvas on the whole bitmap and again in horizontal bands, then
// compares the two pixel by pixel at several device pixel ratios. The pictures are noise from a
// fixed seed, so a row drawn one line off shows up and each run draws the same scene. The later
// tests count how many bands are handed out for a given number of pixels and threads.
QImage noise(int w, int h, qreal ratio) {
    QImage image(w, h, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, qRgb(random() % 256, random() % 256, random() % 256));
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// Without is for the test that paints on several threads; With is for canvases used one after
// another on the test's own thread.
enum class Text { Without, With };

// Everything a canvas draws, with edges, pictures and text across the bands' borders.
void paintScene(TCanvas& canvas, const QImage& picture, const TBitmap& stretched, Text text) {
    // Pen and brush share one colour here, so the first rectangle covers the whole 97 x 61
    // surface, border included.
    canvas.penColor = Qt::darkGreen;
    canvas.brushColor = Qt::darkGreen;
    canvas.Rectangle(0, 0, 97, 61);
    canvas.brushColor = Qt::darkBlue;
    // The second rectangle of the region ends at 50 + 80 = 130 and 45 + 30 = 75, past the right
    // and bottom edges of the surface.
    canvas.FillOutside(QRegion(17, 13, 40, 30) + QRegion(50, 45, 80, 30));
    canvas.penColor = Qt::black;
    canvas.brushColor = Qt::white;
    canvas.Rectangle(3, 5, 40, 37);
    canvas.Rectangle(30, 20, 90, 59);  // over the first one
    canvas.Draw(11, 9, picture);
    canvas.Draw(60, 40, picture);  // partly outside the bitmap
    canvas.StretchDraw(TRect{45, 2, 83, 31}, &stretched);
    if (text == Text::With) {
        canvas.textColor = Qt::white;
        canvas.TextOut(5, 38, QStringLiteral("Aufgedecke Paare Sie:12"));
    }
}

class BandedPaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureQtApp();
        // The global pool belongs to the whole process, so its limit is saved here and put back in
        // TearDown, which runs after a failed assertion too.
        threads_ = QThreadPool::globalInstance()->maxThreadCount();
    }
    void TearDown() override { QThreadPool::globalInstance()->setMaxThreadCount(threads_); }

private:
    int threads_ = 1;
};

// The fractional ratios matter because logical rows then do not end on device rows: 61 * 1.25 is
// 76.25.
constexpr qreal kRatios[] = {1.0, 1.25, 1.5, 2.0, 3.0};

// The scene's pictures at one ratio, and its bitmaps.
struct Scene {
    // The picture gets whole device pixels, for example 31 x 24 at 1.25 (from 31.25 and 23.75).
    // The stretched bitmap stays 23 x 17 at every ratio.
    explicit Scene(qreal r) : ratio(r), picture(noise(qRound(25 * r), qRound(19 * r), r)) {
        stretched.image() = noise(23, 17, 1);
    }
    void paint(TCanvas& canvas, Text text) const { paintScene(canvas, picture, stretched, text); }
    // The scene painted by one canvas on the whole bitmap.
    TBitmap paintedWhole(Text text) const {
        TBitmap whole;
        whole.SetFrameSize(97, 61, ratio);
        TCanvas canvas(whole);
        paint(canvas, text);
        return whole;
    }
    // A bitmap of the scene's size whose every pixel shows where nothing was painted.
    TBitmap unpainted() const {
        TBitmap bitmap;
        bitmap.SetFrameSize(97, 61, ratio);
        bitmap.image().fill(Qt::magenta);
        return bitmap;
    }

    qreal ratio;
    QImage picture;
    TBitmap stretched;
};

// A band's canvas, one band after another on this thread: text too, whose font must not be
// used by several threads at once.
TEST_F(BandedPaintingTest, ACanvasOnABandDrawsWhatTheWholeCanvasDrawsThere) {
    for (const qreal ratio : kRatios) {
        const Scene scene(ratio);
        const TBitmap whole = scene.paintedWhole(Text::With);
        // Bands of one row put a border between all rows, 7 leaves a shorter last band (61 = 8 * 7
        // + 5), and 1000 is more than the 183 rows at ratio 3, so one band holds everything.
        for (const int rowsPerBand : {1, 7, 13, 1000}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", bands of " << rowsPerBand);
            TBitmap banded = scene.unpainted();
            QImage& image = banded.image();
            for (int top = 0; top < image.height(); top += rowsPerBand) {
                // The band is a view of the bitmap's own memory, not a copy, so it needs the
                // bitmap's bytes per line and must not outlive it. The minimum cuts the last band
                // off at the final row.
                QImage band(image.bits() + top * image.bytesPerLine(), image.width(),
                            std::min(rowsPerBand, image.height() - top), image.bytesPerLine(),
                            image.format());
                // The canvas is told the band's first device row, which lets the scene keep the
                // coordinates of the whole bitmap. The ratio is passed along because an image made
                // from raw memory starts at 1.
                TCanvas canvas(band, top, ratio);
                scene.paint(canvas, Text::With);
            }
            EXPECT_EQ(image, whole.image());
        }
    }
}

TEST_F(BandedPaintingTest, BandsPaintedAtOnceGiveTheSamePixelsAsOneCanvas) {
    for (const qreal ratio : kRatios) {
        const Scene scene(ratio);
        const TBitmap whole = scene.paintedWhole(Text::Without);
        // At ratio 1, 64 threads are more than the 61 rows there are to share out.
        for (const int threads : {1, 2, 3, 7, 64}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << threads << " threads");
            QThreadPool::globalInstance()->setMaxThreadCount(threads);
            TBitmap banded = scene.unpainted();
            // The callback may run on several threads at once. They share only the scene, which is
            // read through const, and each call draws on its own canvas.
            paintInBands(
                banded, [&](TCanvas& band) { scene.paint(band, Text::Without); }, 1);
            EXPECT_EQ(banded.image(), whole.image());
            // Comparing images does not compare their ratios, so this needs its own check.
            EXPECT_EQ(banded.image().devicePixelRatio(), ratio);
        }
    }
}

TEST_F(BandedPaintingTest, ASmallBitmapIsPaintedInOneBand) {
    QThreadPool::globalInstance()->setMaxThreadCount(4);
    TBitmap small;
    small.SetFrameSize(100, 100, 1);
    int bands = 0;
    // The bitmap has 100 * 100 = 10000 pixels, just the amount given as the last argument, so four
    // threads still get one band.
    paintInBands(
        small, [&](TCanvas&) { ++bands; }, 10000);
    EXPECT_EQ(bands, 1);
    TBitmap large;
    large.SetFrameSize(100, 400, 1);
    bands = 0;
    std::mutex counting;
    // 40000 pixels at 10000 a band make four, which is also the thread limit. The calls can
    // overlap, hence the lock; the count is read without it once paintInBands has returned.
    paintInBands(
        large,
        [&](TCanvas&) {
            const std::lock_guard lock(counting);
            ++bands;
        },
        10000);
    EXPECT_EQ(bands, 4);
}

TEST_F(BandedPaintingTest, ABitmapWithoutPixelsIsNotPainted) {
    TBitmap empty;
    bool painted = false;
    paintInBands(empty, [&](TCanvas&) { painted = true; });
    EXPECT_FALSE(painted);
}

}  // namespace
}  // namespace toolkit
