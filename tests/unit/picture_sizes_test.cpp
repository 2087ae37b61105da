// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the size pictures are held at: the bound the screens give, the scale each picture is
// decoded at, and that a photograph's card still shows what the full picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "support/jpeg_fixtures.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/canvas.h"
#include "toolkit/jpeg/jpeg_encoder.h"
#include "view/board_layout.h"
#include "view/picture_set.h"

namespace {

// --- The bound: the longest side of a card's picture on the 4 x 4 full-window board.

struct BoundRow {
    const char* name;
    int width, height;
    double ratio;
    int bound;
};
void PrintTo(const BoundRow& row, std::ostream* os) {
    *os << row.name;
}

class CardPictureBound : public testing::TestWithParam<BoundRow> {};

TEST_P(CardPictureBound, LargestCardInPixels) {
    const BoundRow& row = GetParam();
    EXPECT_EQ(view::cardPictureBound(QSize(row.width, row.height), row.ratio), row.bound);
}

// 1920 x 1080: cards (1920 - 35) / 4 = 471 wide, pictures 465 wide.
INSTANTIATE_TEST_SUITE_P(
    Screens, CardPictureBound,
    testing::Values(BoundRow{"full_hd", 1920, 1080, 1.0, 512},
                    BoundRow{"full_hd_at_2", 1920, 1080, 2.0, 930},
                    BoundRow{"full_hd_at_1_25_rounds_up", 1920, 1080, 1.25, 582},
                    BoundRow{"portrait_screen_at_1_5", 1080, 1920, 1.5, 698},
                    BoundRow{"uhd_at_1_5", 3840, 2160, 1.5, 1418},
                    BoundRow{"small_screen_keeps_the_floor", 800, 600, 1.0, 512},
                    BoundRow{"no_screen_area", 0, 0, 1.0, 512}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

TEST(LargestCardPicture, IsTheLargestBoundOfTheScreensGiven) {
    using Screens = std::vector<toolkit::ScreenArea>;
    const struct {
        const char* name;
        Screens screens;
        int bound;
    } rows[] = {
        {"no_screen_known", {}, 512},
        {"one_small_screen", {{QSize(800, 600), 1.0}}, 512},
        {"full_hd_at_2", {{QSize(1920, 1080), 2.0}}, 930},
        {"the_larger_of_two", {{QSize(1920, 1080), 2.0}, {QSize(3840, 2160), 1.5}}, 1418},
        {"the_larger_first", {{QSize(3840, 2160), 1.5}, {QSize(1920, 1080), 2.0}}, 1418},
        {"a_screen_without_area", {{QSize(0, 0), 1.0}, {QSize(1920, 1080), 1.25}}, 582},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(view::largestCardPicture(row.screens), row.bound) << row.name;
    }
}

// --- Each picture is held at the smallest scale whose square still covers the need.

class PictureFiles {
public:
    PictureFiles() { EXPECT_TRUE(dir_.isValid()); }
    QString write(const QString& name, const QByteArray& bytes) const {
        testsupport::writeFile(dir_.filePath(name), bytes);
        return dir_.filePath(name);
    }

private:
    QTemporaryDir dir_;
};

struct HeldRow {
    const char* name;
    int width, height, needed;
    int eighths;  // the scale expected
    int decoded;  // the side of the decoded square, averaged down to `needed` when larger
};
void PrintTo(const HeldRow& row, std::ostream* os) {
    *os << row.name;
}

class HeldSize : public testing::TestWithParam<HeldRow> {};

TEST_P(HeldSize, SmallestCoveringScale) {
    const HeldRow& row = GetParam();
    const PictureFiles files;
    const QByteArray bytes =
        testsupport::encodeJpeg(testsupport::noisePicture(row.width, row.height), {});
    toolkit::TBitmap held;
    view::loadPicture(files.write("p.jpg", bytes), row.needed, held);

    const int side = std::min(row.decoded, row.needed);
    ASSERT_EQ(held.Width(), side);
    ASSERT_EQ(held.Height(), side);
    // Exactly the centred square of the reduced picture, cut by the full-scale rule, then
    // averaged down to the need.
    const QImage reduced = testsupport::referenceDecode(bytes, row.eighths);
    const int left = (reduced.width() - row.decoded) / 2;
    const int top = (reduced.height() - row.decoded) / 2;
    const QImage square = reduced.copy(left, top, row.decoded, row.decoded);
    EXPECT_EQ(held.image(),
              testsupport::asHeld(side == row.decoded ? square
                                                      : toolkit::stretchImage(square, side, side)));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, HeldSize,
    testing::Values(HeldRow{"photo_for_full_hd_at_a_quarter", 1600, 1200, 300, 2, 300},
                    HeldRow{"one_pixel_more_takes_next_eighth", 1600, 1200, 301, 3, 450},
                    HeldRow{"tall_sides_rounded_up", 1201, 1603, 450, 3, 451},
                    HeldRow{"smaller_than_its_card_used_whole", 300, 401, 512, 8, 300},
                    HeldRow{"exactly_the_need_at_full_scale", 512, 700, 512, 8, 512},
                    HeldRow{"eighth_at_twice_need_averaged", 1600, 1600, 100, 1, 200}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

TEST(HeldSize, AnEighthStillFarOverTheNeedIsAveragedDownToTheNeed) {
    const PictureFiles files;
    const QByteArray bytes = testsupport::encodeJpeg(testsupport::photoPicture(1700, 1600), {});
    toolkit::TBitmap held;
    view::loadPicture(files.write("p.jpg", bytes), 90, held);
    ASSERT_EQ(held.Width(), 90);
    const QImage eighth = testsupport::referenceDecode(bytes, 1);  // 213 x 200
    EXPECT_EQ(held.image(),
              testsupport::asHeld(toolkit::stretchImage(eighth.copy(6, 0, 200, 200), 90, 90)));
}

// A header that claims 16000 x 16000 pixels over a few bytes of data: held at what the screen
// needs, not at what the header claims.
TEST(HeldSize, AnOutsizedClaimCostsOnlyWhatTheScreenNeeds) {
    const PictureFiles files;
    const QString path = files.write(
        "claim.jpg", testsupport::withClaimedSize(
                         testsupport::encodeJpeg(testsupport::noisePicture(16, 16)), 16000, 16000));
    toolkit::TBitmap held;
    view::loadPicture(path, 512, held);
    EXPECT_EQ(held.Width(), 512);
    EXPECT_EQ(held.Height(), 512);
}

// --- On screen a photograph's card shows the full picture's area average, within 2 levels on
// average and 16 at any pixel, on every board and at every device pixel ratio.

struct ScreenRow {
    const char* name;
    int width, height;
    double ratio;
    int n;
    bool fullWindow;
};
void PrintTo(const ScreenRow& row, std::ostream* os) {
    *os << row.name;
}

class PhotoOnCard : public testing::TestWithParam<ScreenRow> {
protected:
    static void SetUpTestSuite() {
        toolkit::JpegEncoding camera;
        camera.quality = 90;
        photo_ =
            new QByteArray(toolkit::encodeJpeg(testsupport::photoPicture(3200, 2400, 5), camera));
        const QImage full = testsupport::referenceDecode(*photo_);
        fullSquare_ = new QImage(full.copy(400, 0, 2400, 2400));
    }
    static void TearDownTestSuite() {
        delete photo_;
        delete fullSquare_;
    }
    static QByteArray* photo_;
    static QImage* fullSquare_;
};
QByteArray* PhotoOnCard::photo_ = nullptr;
QImage* PhotoOnCard::fullSquare_ = nullptr;

TEST_P(PhotoOnCard, StaysWithinTwoLevels) {
    const ScreenRow& row = GetParam();
    const PictureFiles files;
    toolkit::TBitmap held;
    const int needed = view::cardPictureBound(QSize(row.width, row.height), row.ratio);
    view::loadPicture(files.write("photo.jpg", *photo_), needed, held);
    ASSERT_LT(held.Width(), 2400) << "the photo was not reduced";

    // The largest card of this board on this screen, its picture in device pixels.
    const view::BoardLayout layout =
        view::layoutBoard(row.width, row.height, row.n, 0, row.fullWindow);
    const int w = static_cast<int>(std::ceil((layout.w - 6) * row.ratio));
    const int h = static_cast<int>(std::ceil((layout.h - 6) * row.ratio));
    const QImage shown = toolkit::stretchImage(held.image(), w, h);
    const QImage expected = toolkit::stretchImage(*fullSquare_, w, h);

    long long total = 0;
    int worst = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            for (const int d : {qRed(a) - qRed(e), qGreen(a) - qGreen(e), qBlue(a) - qBlue(e)}) {
                total += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    }
    const double mean = static_cast<double>(total) / (3.0 * w * h);
    EXPECT_LE(mean, 2.0) << "held " << held.Width() << ", card picture " << w << " x " << h;
    EXPECT_LE(worst, 16) << "held " << held.Width() << ", card picture " << w << " x " << h;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PhotoOnCard,
    testing::Values(ScreenRow{"sxga_4x4_full_window", 1280, 1024, 1.0, 4, true},
                    ScreenRow{"full_hd_4x4_full_window", 1920, 1080, 1.0, 4, true},
                    ScreenRow{"full_hd_8x8", 1920, 1080, 1.0, 8, false},
                    ScreenRow{"full_hd_at_1_25_6x6", 1920, 1080, 1.25, 6, false},
                    ScreenRow{"wxga_at_1_5_4x4", 1366, 768, 1.5, 4, false},
                    ScreenRow{"full_hd_at_2_4x4_full_window", 1920, 1080, 2.0, 4, true},
                    ScreenRow{"full_hd_at_3_6x6", 1920, 1080, 3.0, 6, false},
                    ScreenRow{"uhd_at_2_4x4_full_window", 3840, 2160, 2.0, 4, true}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- The comment of a picture's file names it; a photo without one has no name.

TEST(PictureName, ComesFromTheFilesCommentAndIsEmptyWithoutOne) {
    const PictureFiles files;
    toolkit::JpegEncoding named;
    named.comment = QStringLiteral("Schlüssel").toUtf8();
    const QString withName =
        files.write("named.jpg", toolkit::encodeJpeg(testsupport::photoPicture(900, 700), named));
    const QString photo =
        files.write("photo.jpg", toolkit::encodeJpeg(testsupport::photoPicture(900, 700)));
    toolkit::TBitmap held;
    view::loadPicture(withName, 512, held);
    EXPECT_EQ(view::pictureName(held), QStringLiteral("Schlüssel"));
    view::loadPicture(photo, 512, held);
    EXPECT_EQ(view::pictureName(held), QString());
}

}  // namespace
