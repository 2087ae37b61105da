// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of scaling large pictures onto cards: halvings, and how close cards made from reduced
// copies stay to a direct area-averaging scale of the full picture.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "support/jpeg_fixtures.h"
#include "support/qt_app.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/canvas.h"
#include "view/card_pictures.h"

namespace view {
namespace {

// How far apart two pictures of one size are: the largest difference of any channel of any
// pixel, and the mean of the per-pixel largest differences.
struct Difference {
    int worst = 0;
    double mean = 0;
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.worst = std::max(d.worst, most);
            sum += most;
        }
    }
    d.mean = sum / (a.width() * a.height());
    return d;
}

// Like a photograph: colour that changes smoothly at every scale, under a fine grain.
QImage photoLike(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    const double k = 6.2832 / side;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double u = x * k, v = y * k;
            const int grain = static_cast<int>((x * 7919U + y * 104729U) % 9U) - 4;
            const auto channel = [grain](double value) {
                return std::clamp(static_cast<int>(value) + grain, 0, 255);
            };
            line[x] = qRgb(channel(128 + 80 * std::sin(1.3 * u + 0.4) * std::cos(0.7 * v)),
                           channel(128 + 70 * std::sin(2.1 * v + 3 * std::sin(u))),
                           channel(120 + 90 * std::cos(0.9 * u - 1.7 * v)));
        }
    }
    return image;
}

// Drawn art with hard edges in every direction: black shapes on white, edges off the pixel grid.
QImage hardEdged(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 100.0, side / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 7; ++i) {
        p.drawRect(QRectF(3.3 + i * 13.7, 4.1, 6.35, 40.2));
    }
    p.drawEllipse(QPointF(50.3, 72.9), 21.7, 17.3);
    QPainterPath star;
    star.moveTo(12, 95);
    star.lineTo(31.4, 52.3);
    star.lineTo(40.9, 96.6);
    star.closeSubpath();
    p.drawPath(star);
    return image;
}

toolkit::TBitmap bitmapOf(const QImage& image) {
    toolkit::TBitmap b;
    b.SetSize(image.width(), image.height());
    b.image() = image;
    return b;
}

// The picture area of a card: inside the outline and the two pixels of white.
QImage pictureOf(const QImage& card) {
    return card.copy(3, 3, card.width() - 6, card.height() - 6);
}

class PictureScalingTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ensureQtApp(); }
};

TEST_F(PictureScalingTest, HalvingIsTheAreaAverageToHalfTheSizeRoundedUp) {
    const struct {
        int w, h;
    } sizes[] = {{2, 2},
                 {640, 480},
                 {6, 4},
                 {7, 5},
                 {9, 2},
                 {1, 8},
                 {1, 1},
                 {301, 301},
                 // the largest area summed the quick way, and the smallest summed in 64 bits
                 {4096, 4096},
                 {4098, 4098}};
    for (const auto& size : sizes) {
        const QImage noise = testsupport::noisePicture(size.w, size.h, 11);
        const QImage half = toolkit::halveImage(noise);
        ASSERT_EQ(half.size(), QSize((size.w + 1) / 2, (size.h + 1) / 2))
            << size.w << "x" << size.h;
        EXPECT_EQ(half, toolkit::stretchImage(noise, half.width(), half.height()))
            << size.w << "x" << size.h;
        // Held in 24 bits, as the card pictures are: the same pixels, through every way of summing.
        EXPECT_EQ(half, toolkit::stretchImage(noise.convertToFormat(QImage::Format_RGB888),
                                              half.width(), half.height()))
            << size.w << "x" << size.h << " in 24 bits";
    }
    // Other formats are taken as their colours.
    const QImage argb =
        testsupport::noisePicture(8, 6, 3).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(toolkit::halveImage(argb), toolkit::stretchImage(argb, 4, 3));
    EXPECT_TRUE(toolkit::halveImage(QImage()).isNull());
}

TEST_F(PictureScalingTest, StretchIntoAnAreaWritesTheStretchThereAndNothingElse) {
    const QImage noise = testsupport::noisePicture(37, 23, 5);
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(qRgb(1, 2, 3));
    const QRect area(4, 5, 19, 21);
    toolkit::stretchInto(noise, target, area);
    EXPECT_EQ(target.copy(area), toolkit::stretchImage(noise, area.width(), area.height()));
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            if (!area.contains(x, y)) {
                ASSERT_EQ(target.pixel(x, y), qRgb(1, 2, 3)) << x << "," << y;
            }
        }
    }
}

TEST_F(PictureScalingTest, StretchOfAVeryTallPictureDoesNotOverflow) {
    // 255 times this height no longer fits 32 bits: the column sums must be wider.
    const int height = 16843010;
    QImage tall(1, height, QImage::Format_RGB32);
    ASSERT_FALSE(tall.isNull());
    tall.fill(Qt::white);
    ASSERT_EQ(tall.bytesPerLine(), 4);  // one pixel a line: the upper half is one run
    std::fill_n(reinterpret_cast<QRgb*>(tall.bits()), height / 2, qRgb(0, 0, 0));
    const QImage two = toolkit::stretchImage(tall, 1, 2);
    EXPECT_EQ(two.pixel(0, 0) | 0xff000000u, qRgb(0, 0, 0));
    EXPECT_EQ(two.pixel(0, 1) | 0xff000000u, qRgb(255, 255, 255));
    const QImage one = toolkit::stretchImage(tall, 1, 1);
    EXPECT_EQ(qRed(one.pixel(0, 0)), 128);
    EXPECT_EQ(toolkit::stretchImage(tall.convertToFormat(QImage::Format_RGB888), 1, 2), two);
}

// Card pictures of real boards: small and large windows, 8 x 8 and 4 x 4, stretched cards, and
// sizes at either side of where the next halving takes over (a picture of 1200 halves to 600,
// 300, 150).
const struct CardSize {
    const char* name;
    int w, h;  // of the picture inside the card
} kCardSizes[] = {
    {"eight_by_eight_small_window", 56, 56}, {"eight_by_eight_full_hd", 122, 122},
    {"four_by_four_full_hd", 250, 250},      {"just_past_a_halving", 201, 201},
    {"just_below_a_halving", 200, 200},      {"half_a_halving", 150, 150},
    {"stretched_full_window", 301, 119},     {"tiny", 9, 9},
    {"larger_than_the_picture", 1300, 700},
};

TEST_F(PictureScalingTest, CardsOfAPhotographStayWithinTwoLevelsOfADirectScale) {
    const toolkit::TBitmap photo = bitmapOf(photoLike(1200));
    // One cache for every size: a halving kept for one size serves the next ones.
    ScaledPictureCache cache;
    for (const CardSize& size : kCardSizes) {
        const QImage& card = cache.card(7, &photo, size.w + 6, size.h + 6);
        ASSERT_EQ(card.size(), QSize(size.w + 6, size.h + 6)) << size.name;
        const Difference d =
            compare(pictureOf(card), toolkit::stretchImage(photo.image(), size.w, size.h));
        EXPECT_LE(d.worst, 2) << size.name;
        EXPECT_LT(d.mean, 1.0) << size.name;
    }
}

TEST_F(PictureScalingTest, AtEveryRatioCardsOfAPhotographStayCloseToADirectScale) {
    const toolkit::TBitmap photo = bitmapOf(photoLike(1200));
    ScaledPictureCache cache;
    for (const qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
        for (const CardSize& size : kCardSizes) {
            if (size.w > 400) {
                continue;  // enlarged, not reduced: nothing new at another ratio
            }
            SCOPED_TRACE(testing::Message() << size.name << " at " << ratio);
            const int w = size.w + 6, h = size.h + 6;
            const QImage& card = cache.card(7, &photo, w, h, ratio);
            const int inset = toolkit::toDevicePixels(3, ratio);
            const QSize device(toolkit::toDevicePixels(w, ratio),
                               toolkit::toDevicePixels(h, ratio));
            ASSERT_EQ(card.size(), device);
            const QImage picture =
                card.copy(inset, inset, device.width() - 2 * inset, device.height() - 2 * inset);
            const Difference d = compare(
                picture, toolkit::stretchImage(photo.image(), picture.width(), picture.height()));
            EXPECT_LE(d.worst, 2);
            EXPECT_LT(d.mean, 1.0);
        }
    }
}

TEST_F(PictureScalingTest, OnlyTheHalvingInUseIsKept) {
    const toolkit::TBitmap photo = bitmapOf(photoLike(1200));
    const qint64 pictureBytes = photo.image().sizeInBytes();
    ScaledPictureCache cache;
    const struct {
        const char* name;
        int card;      // picture inside the card
        int keptSide;  // of the one halving kept; 0 for none
    } steps[] = {{"small_card_takes_the_third_halving", 56, 150},
                 {"a_step_larger_scales_from_the_same", 60, 150},
                 {"larger_goes_back_to_the_first", 250, 600},
                 {"smaller_halves_on_from_the_kept_one", 100, 300},
                 {"a_card_near_the_picture_keeps_none", 400, 0}};
    for (const auto& step : steps) {
        cache.card(2, &photo, step.card + 6, step.card + 6);
        EXPECT_EQ(cache.reducedBytes(), qint64{step.keptSide} * step.keptSide * 4) << step.name;
        EXPECT_LE(cache.reducedBytes(), pictureBytes / 4) << step.name;
    }
}

TEST_F(PictureScalingTest, HardEdgesOfDrawnArtSoftenByLittle) {
    // A reduced copy knows how much of each of its pixels is dark, not where: an edge through one
    // is spread over all of it. From copies at least twice the card, this drawing keeps within a
    // quarter of the contrast at its edges and within two levels on average; a copy barely
    // larger than the card goes past both.
    const toolkit::TBitmap art = bitmapOf(hardEdged(1200));
    ScaledPictureCache cache;
    for (const CardSize& size : kCardSizes) {
        const QImage& card = cache.card(3, &art, size.w + 6, size.h + 6);
        const Difference d =
            compare(pictureOf(card), toolkit::stretchImage(art.image(), size.w, size.h));
        EXPECT_LE(d.worst, 255 / 4) << size.name;
        EXPECT_LT(d.mean, 2.0) << size.name;
    }
}

TEST_F(PictureScalingTest, SmallPicturesAreScaledDirectly) {
    const struct {
        const char* name;
        int side;  // of the picture
        int card;  // of the picture on the card
    } rows[] = {{"under_four_times_the_card", 500, 130}, {"under_256_pixels", 250, 40}};
    for (const auto& row : rows) {
        const toolkit::TBitmap art = bitmapOf(hardEdged(row.side));
        ScaledPictureCache cache;
        const QImage& card = cache.card(0, &art, row.card + 6, row.card + 6);
        EXPECT_EQ(pictureOf(card), toolkit::stretchImage(art.image(), row.card, row.card))
            << row.name;
        // Outline, then two pixels of white.
        EXPECT_EQ(card.pixel(0, row.card / 2) | 0xff000000u, qRgb(0, 0, 0)) << row.name;
        EXPECT_EQ(card.pixel(1, row.card / 2) | 0xff000000u, qRgb(255, 255, 255)) << row.name;
        EXPECT_EQ(card.pixel(2, row.card / 2) | 0xff000000u, qRgb(255, 255, 255)) << row.name;
        EXPECT_EQ(card.pixel(row.card + 5, row.card + 5) | 0xff000000u, qRgb(0, 0, 0)) << row.name;
    }
}

TEST_F(PictureScalingTest, AChangedPictureIsScaledAfreshWithItsOwnHalvings) {
    toolkit::TBitmap picture = bitmapOf(hardEdged(1200));
    ScaledPictureCache cache;
    cache.card(4, &picture, 106, 106);
    // The same bitmap, new pixels: nothing of the old picture may show.
    picture.image() = photoLike(1200);
    const Difference d = compare(pictureOf(cache.card(4, &picture, 106, 106)),
                                 toolkit::stretchImage(picture.image(), 100, 100));
    EXPECT_LE(d.worst, 2);
    EXPECT_EQ(cache.scalings(), 2);
}

TEST_F(PictureScalingTest, PreparedCardsAreTheOnesMadeOneByOne) {
    std::vector<std::unique_ptr<toolkit::TBitmap>> pictures;
    std::vector<ScaledPictureCache::Need> needs;
    for (int i = 0; i < 33; ++i) {
        pictures.push_back(std::make_unique<toolkit::TBitmap>(
            bitmapOf(testsupport::noisePicture(400 + i, 400 + i, static_cast<quint32>(i)))));
        // Each face on two cards, as on the board.
        for (int copies = 0; copies < (i == 0 ? 1 : 2); ++copies) {
            needs.push_back({static_cast<std::size_t>(i), pictures.back().get()});
        }
    }
    ScaledPictureCache prepared;
    ScaledPictureCache oneByOne;
    for (const int side : {68, 52, 68}) {
        prepared.prepare(needs, side, side);
        for (int i = 0; i < 33; ++i) {
            const auto index = static_cast<std::size_t>(i);
            ASSERT_EQ(prepared.card(index, pictures[index].get(), side, side),
                      oneByOne.card(index, pictures[index].get(), side, side))
                << "picture " << i << " at " << side;
        }
    }
    // Once per picture and size: preparing did the work, and a second time none.
    EXPECT_EQ(prepared.scalings(), 3 * 33);
    prepared.prepare(needs, 68, 68);
    EXPECT_EQ(prepared.scalings(), 3 * 33);
}

TEST_F(PictureScalingTest, NothingToDrawGivesNoCard) {
    const toolkit::TBitmap picture = bitmapOf(testsupport::noisePicture(50, 50));
    const toolkit::TBitmap empty;
    ScaledPictureCache cache;
    const struct {
        const char* name;
        std::size_t index;
        const toolkit::TBitmap* picture;
        int w, h;
    } rows[] = {{"missing_picture", 1, nullptr, 40, 40},
                {"empty_picture", 1, &empty, 40, 40},
                {"index_outside_the_set", 33, &picture, 40, 40},
                {"no_room_across", 1, &picture, 6, 40},
                {"no_room_down", 1, &picture, 40, 6},
                {"negative", 1, &picture, -20, 40}};
    for (const auto& row : rows) {
        EXPECT_TRUE(cache.card(row.index, row.picture, row.w, row.h).isNull()) << row.name;
        cache.prepare({{row.index, row.picture}}, row.w, row.h);
    }
    EXPECT_EQ(cache.scalings(), 0);
    EXPECT_EQ(cache.card(1, &picture, 7, 7).size(), QSize(7, 7));
}

}  // namespace
}  // namespace view
