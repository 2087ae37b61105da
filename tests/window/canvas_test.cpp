// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the drawing primitives: rectangle coverage, area-averaging stretch, text.
#include "toolkit/drawing/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/qt_app.h"

namespace toolkit {
namespace {

// The three colours differ enough that a blended pixel matches none of them, so picture() can tell
// exact coverage from an antialiased edge.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGrey = qRgb(90, 90, 90);

// Makes a w x h bitmap of one colour. The size must be set first, because fill() needs pixels to
// write to.
TBitmap filled(int w, int h, QRgb colour) {
    TBitmap b;
    b.SetSize(w, h);
    b.image().fill(colour);
    return b;
}

// Pixels of a w x h image as text rows: R for red, B for blue, . for grey.
std::vector<std::string> picture(const QImage& image) {
    // Row y of the result is string y and column x is character x, so an expected picture in a
    // test reads like the image itself.
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is forced to opaque before comparing, so only red, green and blue
            // decide the letter. Anything that is not exactly one of the three colours becomes
            // '?', which makes an unexpected blend fail the comparison visibly.
            const QRgb p = image.pixel(x, y) | 0xff000000u;
            row += p == kRed ? 'R' : p == kBlue ? 'B' : p == kGrey ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A font of 11 pixels, the size the board's score lines have at 96 dpi.
QFont elevenPixels() {
    QFont font;
    font.setPixelSize(11);
    return font;
}

// Tests that measure or draw text need Qt's application object, since Qt's font classes rely on
// it. The fixture therefore asks for it before each test, including those that touch only pixels.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ensureQtApp(); }
};

// One case for Rectangle: the two corners as passed, and the picture expected on an 8 x 6 bitmap,
// so expected holds six strings of eight characters.
struct RectangleRow {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<std::string> expected;
};

TEST_F(CanvasTest, RectangleCoversX1ToX2Minus1WithOutlineAndFill) {
    // Worked case: corners 1,1 and 6,5 cover columns 1 to 5 and rows 1 to 4, and the one-pixel
    // outline leaves 3 x 2 pixels for the brush. Swapped corners must give the same picture. In
    // the clipped case the rectangle spans columns -2 to 2 and rows -1 to 1, so its left and top
    // outline fall off the bitmap and only the right and bottom outline show beside two brush
    // pixels.
    const RectangleRow rows[] = {
        {"five_by_four",
         1,
         1,
         6,
         5,
         {"........", ".RRRRR..", ".RBBBR..", ".RBBBR..", ".RRRRR..", "........"}},
        {"corners_swapped",
         6,
         5,
         1,
         1,
         {"........", ".RRRRR..", ".RBBBR..", ".RBBBR..", ".RRRRR..", "........"}},
        {"two_wide_is_all_outline",
         2,
         1,
         4,
         4,
         {"........", "..RR....", "..RR....", "..RR....", "........", "........"}},
        {"one_pixel",
         3,
         2,
         4,
         3,
         {"........", "........", "...R....", "........", "........", "........"}},
        {"no_width_draws_nothing",
         3,
         1,
         3,
         5,
         {"........", "........", "........", "........", "........", "........"}},
        {"no_height_draws_nothing",
         1,
         2,
         6,
         2,
         {"........", "........", "........", "........", "........", "........"}},
        {"clipped_at_the_edges",
         -2,
         -1,
         3,
         2,
         {"BBR.....", "RRR.....", "........", "........", "........", "........"}},
    };
    for (const RectangleRow& r : rows) {
        // A fresh grey bitmap for each row keeps one case's drawing out of the next.
        TBitmap b = filled(8, 6, kGrey);
        {
            TCanvas c(b);
            c.penColor = QColor(kRed);
            c.brushColor = QColor(kBlue);
            c.Rectangle(r.x1, r.y1, r.x2, r.y2);
        }
        EXPECT_EQ(picture(b.image()), r.expected) << r.name;
    }
}

TEST_F(CanvasTest, DevicePixelsAreTheLogicalOnesTimesTheRatioRoundedHalfUp) {
    // Halves go towards positive infinity, not away from zero: 2 at 1.25 is 2.5 and gives 3, while
    // -3 at 1.5 is -4.5 and gives -4. Plain rounding with std::lround would give -5 for the
    // latter, so negative positions would be treated differently from positive ones.
    const struct {
        int logical;
        qreal ratio;
        int device;
    } rows[] = {{0, 1.25, 0},   {1, 1, 1},     {1, 1.25, 1}, {2, 1.25, 3},     {7, 1.25, 9},
                {68, 1.25, 85}, {1, 1.5, 2},   {3, 1.5, 5},  {754, 1.5, 1131}, {5, 2, 10},
                {5, 3, 15},     {-3, 1.5, -4}, {-13, 2, -26}};
    for (const auto& row : rows) {
        EXPECT_EQ(toDevicePixels(row.logical, row.ratio), row.device)
            << row.logical << " at " << row.ratio;
    }
}

TEST_F(CanvasTest, AtARatioEdgesMapToDevicePixelsAndTheOutlineKeepsItsWidth) {
    // Each edge is converted on its own, not the width. At 1.5 the edges 1 and 6 become 2 and 9,
    // so columns 2 to 8 are covered, and 1 and 5 become 2 and 8, so rows 2 to 7. The outline is
    // one logical pixel converted the same way: 2 device pixels at 1.5 and at 2, but 1 at 1.25.
    const struct {
        const char* name;
        qreal ratio;
        std::vector<std::string> expected;
    } rows[] = {
        {"one_and_a_half",
         1.5,
         {"............", "............", "..RRRRRRR...", "..RRRRRRR...", "..RRBBBRR...",
          "..RRBBBRR...", "..RRRRRRR...", "..RRRRRRR...", "............"}},
        {"two",
         2,
         {"................", "................", "..RRRRRRRRRR....", "..RRRRRRRRRR....",
          "..RRBBBBBBRR....", "..RRBBBBBBRR....", "..RRBBBBBBRR....", "..RRBBBBBBRR....",
          "..RRRRRRRRRR....", "..RRRRRRRRRR....", "................", "................"}},
        {"one_and_a_quarter",
         1.25,
         {"..........", ".RRRRRRR..", ".RBBBBBR..", ".RBBBBBR..", ".RBBBBBR..", ".RRRRRRR..",
          "..........", ".........."}},
    };
    for (const auto& row : rows) {
        TBitmap b;
        // The size given here is logical. At 1.25 the 8 x 6 frame has 10 x 8 device pixels, since
        // 7.5 rounds up to 8, and fill() and picture() work on those device pixels.
        b.SetFrameSize(8, 6, row.ratio);
        b.image().fill(kGrey);
        {
            TCanvas c(b);
            EXPECT_EQ(c.Ratio(), row.ratio);
            c.penColor = QColor(kRed);
            c.brushColor = QColor(kBlue);
            c.Rectangle(1, 1, 6, 5);
        }
        EXPECT_EQ(picture(b.image()), row.expected) << row.name;
        // Compared after the canvas is gone, so a ratio changed for drawing and not put back would
        // show here.
        EXPECT_EQ(b.image().devicePixelRatio(), row.ratio) << "the bitmap keeps its ratio";
    }
}

TEST_F(CanvasTest, AtARatioPicturesAreCopiedPixelForPixel) {
    TBitmap b;
    b.SetFrameSize(8, 6, 2);
    b.image().fill(kGrey);
    QImage red(3, 1, QImage::Format_RGB32);
    red.fill(kRed);
    red.setDevicePixelRatio(2);  // whatever ratio it names, its own pixels are copied
    QImage blue(1, 2, QImage::Format_RGB32);
    blue.fill(kBlue);
    {
        TCanvas c(b);
        c.Draw(1, 1, red);
        c.Draw(6, 3, blue);
    }
    // The 8 x 6 frame at ratio 2 is 16 x 12 device pixels. Only the position is scaled: 1,1
    // becomes 2,2 and 6,3 becomes 12,6. The pictures keep their own pixel counts, three across and
    // two down, and are not doubled.
    std::vector<std::string> want(12, std::string(16, '.'));
    want[2].replace(2, 3, "RRR");
    want[6][12] = 'B';
    want[7][12] = 'B';
    EXPECT_EQ(picture(b.image()), want);
}

TEST_F(CanvasTest, AtARatioTextIsRenderedAtThatRatioInItsLogicalBox) {
    const QString text = QStringLiteral("Aufgedecke Paare Sie:0");
    // Draws the same text at the same logical position for a given ratio, so the two results can
    // be compared block by block: one logical pixel is one pixel at ratio 1 and a 2 x 2 block at
    // ratio 2.
    const auto draw = [&](qreal ratio) {
        TBitmap b;
        b.SetFrameSize(200, 40, ratio);
        b.image().fill(kGrey);
        TCanvas c(b);
        c.Font = elevenPixels();
        c.textColor = Qt::white;
        c.TextOut(20, 10, text);
        return b;
    };
    const TBitmap one = draw(1);
    const TBitmap two = draw(2);
    // A canvas without a bitmap is enough for measuring; the box it yields is in logical pixels.
    TCanvas measure(nullptr);
    measure.Font = elevenPixels();
    // One extra logical pixel is allowed on the right, because glyph edges may reach slightly past
    // the advance width.
    const int right = 20 + measure.TextWidth(text) + 1;
    const int bottom = 10 + measure.TextHeight(text);
    // text2x2 counts the blocks whose top left pixel has text in it, and doubled counts those of
    // them that are four copies of the matching pixel at ratio 1. Merely enlarging the small text
    // would make the two counts equal.
    int text2x2 = 0, doubled = 0;
    for (int y = 0; y < 80; y += 2) {
        for (int x = 0; x < 400; x += 2) {
            const QRgb p = two.image().pixel(x, y) | 0xff000000u;
            if (p == kGrey) {
                continue;
            }
            // The limits are the logical box times 2: x starts at 2 * 20 and y at 2 * 10. The
            // assertion stops at the first stray pixel instead of reporting hundreds.
            ASSERT_TRUE(x >= 40 && x < 2 * right && y >= 20 && y < 2 * bottom) << x << "," << y;
            ++text2x2;
            const QImage& image = two.image();
            const QRgb q = one.image().pixel(x / 2, y / 2);
            doubled += image.pixel(x, y) == q && image.pixel(x + 1, y) == q &&
                       image.pixel(x, y + 1) == q && image.pixel(x + 1, y + 1) == q;
        }
    }
    // Without enough text pixels the comparison below would say nothing about how the text was
    // rendered.
    ASSERT_GT(text2x2, 50);
    EXPECT_LT(doubled * 2, text2x2) << "the text at ratio 2 is the text at 1 doubled";
}

TEST_F(CanvasTest, FillOutsideLeavesTheRegionsDevicePixelsAsTheyWere) {
    // The region is in device pixels at every ratio; its second part reaches past the surface.
    const QRegion region = QRegion(1, 1, 3, 2) + QRegion(4, 3, 20, 20);
    // The first part of the region keeps columns 1 to 3 of rows 1 and 2, the second everything
    // from column 4, row 3 onwards. At ratio 2 the kept areas start at the same device pixels and
    // are not doubled; the second just runs on to the edge of the larger 12 x 8 surface.
    const struct {
        qreal ratio;
        std::vector<std::string> expected;
    } rows[] = {
        {1, {"BBBBBB", "B...BB", "B...BB", "BBBB.."}},
        {2,
         {"BBBBBBBBBBBB", "B...BBBBBBBB", "B...BBBBBBBB", "BBBB........", "BBBB........",
          "BBBB........", "BBBB........", "BBBB........"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ratio);
        TBitmap b;
        b.SetFrameSize(6, 4, row.ratio);
        b.image().fill(kGrey);
        {
            TCanvas canvas(b);
            canvas.brushColor = QColor(kBlue);
            canvas.FillOutside(region);
        }
        EXPECT_EQ(picture(b.image()), row.expected);
    }
}

TEST_F(CanvasTest, StretchDrawFillsTheRectangleExclusiveOfRightAndBottom) {
    TBitmap b = filled(8, 6, kGrey);
    // The source is much larger than the 3 x 3 target, so a copy without scaling would spill over
    // the rectangle's right and bottom edges.
    const TBitmap red = filled(50, 50, kRed);
    {
        TCanvas c(b);
        // Right 5 and bottom 4 are exclusive: columns 2 to 4 and rows 1 to 3 are painted.
        c.StretchDraw(TRect{2, 1, 5, 4}, &red);
    }
    EXPECT_EQ(picture(b.image()), (std::vector<std::string>{"........", "..RRR...", "..RRR...",
                                                            "..RRR...", "........", "........"}));
}

TEST_F(CanvasTest, StretchDrawDrawsNothingWithoutPictureOrArea) {
    const TBitmap red = filled(4, 4, kRed);
    const TBitmap empty;
    struct Row {
        const char* name;
        TRect r;
        const TBitmap* picture;
    };
    // Inverted rectangles count as having no area here. This differs from Rectangle, which accepts
    // its corners in either order.
    const Row rows[] = {
        {"missing_picture", {1, 1, 6, 5}, nullptr},
        {"empty_picture", {1, 1, 6, 5}, &empty},
        {"no_width", {3, 1, 3, 5}, &red},
        {"no_height", {1, 2, 6, 2}, &red},
        {"inverted_horizontally", {6, 1, 1, 5}, &red},
        {"inverted_vertically", {1, 5, 6, 1}, &red},
        {"inverted_both", {6, 5, 1, 1}, &red},
    };
    for (const Row& row : rows) {
        TBitmap b = filled(8, 6, kGrey);
        {
            TCanvas c(b);
            c.StretchDraw(row.r, row.picture);
        }
        EXPECT_EQ(b.image(), filled(8, 6, kGrey).image()) << row.name;
    }
}

TEST_F(CanvasTest, DrawingOnABitmapWithoutPixelsDoesNothing) {
    // The bitmap never gets a size. Each drawing call must then leave it empty, while measuring
    // text still works because it depends on the font alone.
    TBitmap none;
    const TBitmap red = filled(4, 4, kRed);
    TCanvas c(none);
    c.Rectangle(0, 0, 10, 10);
    c.StretchDraw(TRect{0, 0, 5, 5}, &red);
    c.Draw(0, 0, red);
    c.TextOut(0, 0, QStringLiteral("x"));
    EXPECT_TRUE(none.Empty());
    EXPECT_GT(c.TextWidth(QStringLiteral("x")), 0);
}

TEST_F(CanvasTest, DrawCopiesUnscaledAtThePosition) {
    TBitmap b = filled(8, 6, kGrey);
    const TBitmap red = filled(2, 3, kRed);
    {
        TCanvas c(b);
        c.Draw(5, 2, red);
        // Only the top left pixel of the 2 x 3 picture lies on the bitmap at 7,5, so exactly one
        // more red pixel appears.
        c.Draw(7, 5, red);  // clipped at the edge
    }
    EXPECT_EQ(picture(b.image()), (std::vector<std::string>{"........", "........", ".....RR.",
                                                            ".....RR.", ".....RR.", ".......R"}));
}

TEST_F(CanvasTest, StretchAveragesACheckerToMidGrey) {
    // Two black and two white pixels average to 127.5 in every channel, which the tolerance of 2
    // around 128 admits whichever way it is rounded.
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, qRgb(0, 0, 0));
    checker.setPixel(1, 1, qRgb(0, 0, 0));
    checker.setPixel(1, 0, qRgb(255, 255, 255));
    checker.setPixel(0, 1, qRgb(255, 255, 255));
    const QImage one = stretchImage(checker, 1, 1);
    ASSERT_EQ(one.size(), QSize(1, 1));
    for (const int channel :
         {qRed(one.pixel(0, 0)), qGreen(one.pixel(0, 0)), qBlue(one.pixel(0, 0))}) {
        EXPECT_NEAR(channel, 128, 2);
    }

    // Through the canvas as well: dropping rows and columns would give black or white.
    TBitmap source;
    source.SetSize(2, 2);
    source.image() = checker;
    TBitmap b = filled(3, 3, kGrey);
    {
        TCanvas c(b);
        // The rectangle from 1,1 to 2,2 is a single pixel, so the whole checker has to be averaged
        // into it.
        c.StretchDraw(TRect{1, 1, 2, 2}, &source);
    }
    EXPECT_NEAR(qRed(b.image().pixel(1, 1)), 128, 2);
}

TEST_F(CanvasTest, StretchOfStripesKeepsTheirAverageAtEveryReduction) {
    // One-pixel black and white columns: any reduction by area averaging is mid grey in every pixel
    // that covers a whole number of pairs, and never pure black or white when shrinking.
    QImage stripes(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    // Each of these sizes puts an even number of columns under a target pixel, from 2 at size 50
    // to 100 at size 1. Black and white therefore weigh the same, and the mean is 127.5
    // everywhere.
    for (const int size : {50, 25, 10, 5, 2, 1}) {
        const QImage s = stretchImage(stripes, size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                EXPECT_NEAR(qRed(s.pixel(x, y)), 128, 1) << size << " at " << x << "," << y;
            }
        }
    }
    // A reduction that does not divide evenly still stays within the two neighbouring averages.
    const QImage odd = stretchImage(stripes, 33, 33);
    // Here a target pixel covers 100 / 33, about 3.03 columns, so one colour can outweigh the
    // other by roughly two to one. The means then lie between about 84 and 171, and the limits
    // leave a margin around that while still ruling out a dropped column.
    for (int x = 0; x < 33; ++x) {
        EXPECT_GT(qRed(odd.pixel(x, 0)), 60) << x;
        EXPECT_LT(qRed(odd.pixel(x, 0)), 195) << x;
    }
}

// The reference: each target pixel the area-weighted mean of the source pixels under it.
QImage areaAverage(const QImage& s, int w, int h) {
    // Works from the definition in floating point, pixel by pixel, and serves shrinking and
    // enlarging alike. It expects a source with pixels and a positive w and h, as it divides by
    // both.
    QImage d(w, h, QImage::Format_RGB32);
    const double sw = s.width(), sh = s.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The target pixel's span in source coordinates. Going from 2 columns to 3, pixel 1
            // spans 0.667 to 1.333 and so takes a third of a column from each source pixel, which
            // makes an even blend.
            const double x0 = x * sw / w, x1 = (x + 1) * sw / w;
            const double y0 = y * sh / h, y1 = (y + 1) * sh / h;
            double acc[3] = {0, 0, 0};
            // Starts at the row containing y0 and ends after the last row y1 reaches into. The
            // clamp to the source height matters when rounding puts y1 a hair above the last edge,
            // where ceil() would name a row that does not exist.
            for (int sy = static_cast<int>(y0);
                 sy < std::min(s.height(), static_cast<int>(std::ceil(y1))); ++sy) {
                // The part of source row sy that lies within the span: 1 for a row fully covered,
                // a fraction at either end.
                const double wy = std::min(y1, sy + 1.0) - std::max(y0, static_cast<double>(sy));
                for (int sx = static_cast<int>(x0);
                     sx < std::min(s.width(), static_cast<int>(std::ceil(x1))); ++sx) {
                    const double wx =
                        std::min(x1, sx + 1.0) - std::max(x0, static_cast<double>(sx));
                    const QRgb p = s.pixel(sx, sy);
                    acc[0] += wx * wy * qRed(p);
                    acc[1] += wx * wy * qGreen(p);
                    acc[2] += wx * wy * qBlue(p);
                }
            }
            // The weights add up to this area, so dividing by it turns the sum into a mean. When
            // enlarging, the area is below 1 and the same division still holds.
            const double area = (x1 - x0) * (y1 - y0);
            d.setPixel(x, y,
                       qRgb(static_cast<int>(std::lround(acc[0] / area)),
                            static_cast<int>(std::lround(acc[1] / area)),
                            static_cast<int>(std::lround(acc[2] / area))));
        }
    }
    return d;
}

TEST_F(CanvasTest, StretchMatchesATrueAreaAverageShrinkingAndEnlarging) {
    // A fixed seed gives the same noise in every run, so a failure can be repeated. Noise also has
    // no regular pattern in which a misplaced or badly weighted source pixel could go unnoticed.
    std::mt19937 rng(7);
    QImage noise(60, 45, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            noise.setPixel(x, y,
                           qRgb(static_cast<int>(rng() % 256), static_cast<int>(rng() % 256),
                                static_cast<int>(rng() % 256)));
        }
    }
    // The sizes treat the two directions separately: 13 x 90 shrinks across and doubles down, 200
    // x 3 does the opposite, and 30 x 45 leaves the height alone. 59 x 44 and 61 x 46 are one off
    // the source size, where nearly every target pixel straddles a source edge.
    const QSize sizes[] = {{7, 7},   {59, 44},  {30, 45}, {13, 90},
                           {61, 46}, {120, 90}, {1, 1},   {200, 3}};
    for (const QSize& size : sizes) {
        const QImage got = stretchImage(noise, size.width(), size.height());
        const QImage want = areaAverage(noise, size.width(), size.height());
        ASSERT_EQ(got.size(), size);
        // Largest difference in any one channel over the whole image. A difference of 1 is
        // accepted, as the two calculations may round a mean differently.
        int worst = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        EXPECT_LE(worst, 1) << size.width() << "x" << size.height();
    }
}

TEST_F(CanvasTest, EnlargingRepeatsPixelsAndBlendsOnlyWhereTheyMeet) {
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(0, 0, 0));
    two.setPixel(1, 0, qRgb(255, 255, 255));
    // Four columns from two: each target pixel lies wholly within one source pixel, so no grey may
    // appear.
    const QImage four = stretchImage(two, 4, 1);
    EXPECT_EQ(qRed(four.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(four.pixel(1, 0)), 0);
    EXPECT_EQ(qRed(four.pixel(2, 0)), 255);
    EXPECT_EQ(qRed(four.pixel(3, 0)), 255);
    // Three columns from two: the outer pixels stay within one source pixel, but the middle one
    // straddles the boundary and takes half from each side, 127.5.
    const QImage three = stretchImage(two, 3, 1);
    EXPECT_EQ(qRed(three.pixel(0, 0)), 0);
    EXPECT_NEAR(qRed(three.pixel(1, 0)), 128, 1);
    EXPECT_EQ(qRed(three.pixel(2, 0)), 255);
}

TEST_F(CanvasTest, StretchOfNothingOrToNoAreaIsNull) {
    EXPECT_TRUE(stretchImage(QImage(), 5, 5).isNull());
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(kRed);
    // A zero or negative target size gives a null image, just as a null source does.
    EXPECT_TRUE(stretchImage(one, 0, 5).isNull());
    EXPECT_TRUE(stretchImage(one, 5, -1).isNull());
    // Pixel 2,1 is the last one of the 3 x 2 result, so this also shows that a single source pixel
    // fills the target to its far corner.
    EXPECT_EQ(stretchImage(one, 3, 2).pixel(2, 1) | 0xff000000u, kRed);
}

TEST_F(CanvasTest, TextIsMeasuredInTheCanvasFont) {
    const QString text = QStringLiteral("Aufgedecke Paare Computer:10");
    TCanvas c(nullptr);
    c.Font = elevenPixels();
    const int small = c.TextWidth(text);
    EXPECT_EQ(small, QFontMetrics(c.Font).horizontalAdvance(text));
    // The height is that of the font's line, not of the glyphs in the string, which is why a blank
    // and a full line of text measure the same.
    EXPECT_EQ(c.TextHeight(QStringLiteral(" ")), QFontMetrics(c.Font).height());
    EXPECT_EQ(c.TextHeight(QStringLiteral(" ")), c.TextHeight(text));
    EXPECT_EQ(c.TextWidth(QString()), 0);
    // Changing the font in place must affect the next measurement, so metrics kept from the
    // earlier calls would fail here.
    c.Font.setPixelSize(22);
    EXPECT_GT(c.TextWidth(text), small);
    EXPECT_GT(c.TextHeight(text), QFontMetrics(elevenPixels()).height());
}

TEST_F(CanvasTest, TextIsDrawnInTheCanvasFont) {
    // Rows of the bitmap with any text in them.
    const auto inkedRows = [](int pixelSize) {
        TBitmap b = filled(200, 60, kGrey);
        {
            TCanvas c(b);
            c.Font.setPixelSize(pixelSize);
            c.textColor = Qt::white;
            c.TextOut(5, 5, QStringLiteral("Hg"));
        }
        int rows = 0;
        for (int y = 0; y < b.Height(); ++y) {
            bool inked = false;
            for (int x = 0; x < b.Width() && !inked; ++x) {
                // The inner loop ends at the first pixel that is not background, so a row counts
                // once however much text it holds.
                inked = (b.image().pixel(x, y) | 0xff000000u) != kGrey;
            }
            rows += inked;
        }
        return rows;
    };
    const int small = inkedRows(11);
    ASSERT_GT(small, 5);
    // Twice the pixel size should give about twice the rows. Asking for more than one and a half
    // times leaves room for glyph heights being rounded to whole pixels, yet fails if the size is
    // ignored.
    EXPECT_GT(inkedRows(22), small * 3 / 2);
}

TEST_F(CanvasTest, TextOutDrawsInsideItsMeasuredBoxOnATransparentBackground) {
    TBitmap b = filled(200, 40, kGrey);
    const QString text = QStringLiteral(
        "Aufgedecke Paare "
        "Sie:0");
    const int x = 20, y = 10;
    // Declared outside the block because the box is measured with the canvas and its font, but
    // checked after the canvas is gone.
    int right = 0, bottom = 0;
    {
        TCanvas c(b);
        c.Font = elevenPixels();
        c.textColor = Qt::white;
        c.TextOut(x, y, text);
        right = x + c.TextWidth(text);
        bottom = y + c.TextHeight(text);
    }
    int white = 0;
    for (int py = 0; py < b.Height(); ++py) {
        for (int px = 0; px < b.Width(); ++px) {
            const QRgb p = b.image().pixel(px, py) | 0xff000000u;
            // The right edge has one pixel of slack for a glyph that reaches past its advance; the
            // other three edges are strict.
            const bool inBox = px >= x && px < right + 1 && py >= y && py < bottom;
            if (!inBox) {
                EXPECT_EQ(p, kGrey) << px << "," << py;
            } else {
                // White over grey, nothing else: no background box is filled.
                EXPECT_EQ(qRed(p), qGreen(p));
                // Blending white over the grey of 90 can only brighten it, so a darker pixel would
                // mean that something other than the text was painted.
                EXPECT_GE(qRed(p), 90);
                white += qRed(p) >= 240;  // glyph cores; edges are blended
            }
        }
    }
    // Guards against passing with nothing drawn, since an untouched grey bitmap would meet all the
    // checks in the loop.
    EXPECT_GT(white, 10);
}

}  // namespace
}  // namespace toolkit
