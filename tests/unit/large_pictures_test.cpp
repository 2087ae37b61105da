// SPDX-License-Identifier: GPL-3.0-or-later
// Large pictures, progressive ones above all, which hold all their coefficients while they are
// decoded: shown up to the working-memory limit, within one budget the loading threads share.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/jpeg_fixtures.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_image.h"
#include "view/decode_budget.h"
#include "view/picture_set.h"

namespace {

using testsupport::Chroma;
using testsupport::JpegKind;
using view::DecodeBudget;

// --- The budget: shares within it are held side by side, one over it alone.

TEST(DecodeBudget, SharesWithinItAreHeldTogetherOneOverItAlone) {
    DecodeBudget budget(100);
    std::optional<DecodeBudget::Share> a = budget.tryTake(60);
    ASSERT_TRUE(a);
    EXPECT_FALSE(budget.tryTake(50)) << "60 + 50 is over the budget";
    std::optional<DecodeBudget::Share> b = budget.tryTake(40);
    ASSERT_TRUE(b);
    EXPECT_FALSE(budget.tryTake(1000)) << "one over the budget waits for the others";
    a.reset();
    EXPECT_FALSE(budget.tryTake(1000));
    b.reset();
    std::optional<DecodeBudget::Share> alone = budget.tryTake(1000);
    ASSERT_TRUE(alone) << "with nothing else held it may go";
    EXPECT_FALSE(budget.tryTake(0)) << "nothing runs beside it, however small";
    alone.reset();
    EXPECT_TRUE(budget.tryTake(100));
}

TEST(DecodeBudget, AMovedShareIsGivenBackOnce) {
    DecodeBudget budget(100);
    {
        DecodeBudget::Share first = budget.take(70);
        DecodeBudget::Share second = std::move(first);
        EXPECT_FALSE(budget.tryTake(40));
    }
    EXPECT_TRUE(budget.tryTake(100));
}

// Threads that each need more than the budget take turns and all finish.
TEST(DecodeBudget, ThreadsOverTheBudgetTakeTurns) {
    DecodeBudget budget(100);
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            for (int round = 0; round < 50; ++round) {
                const DecodeBudget::Share share = budget.take(i % 2 == 0 ? 500 : 30);
                const int now = ++inside;
                int seen = mostInside.load();
                while (now > seen && !mostInside.compare_exchange_weak(seen, now)) {
                }
                if (i % 2 == 0) {
                    EXPECT_EQ(now, 1) << "a share over the budget had company";
                }
                --inside;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_LE(mostInside.load(), 3) << "more than 100 bytes' worth of 30-byte shares at once";
}

// --- Pictures whose coefficients alone took more than the old 128 MiB are shown.

class LargeFiles {
public:
    LargeFiles() { EXPECT_TRUE(dir_.isValid()); }
    QString write(const QString& name, const QByteArray& bytes) const {
        testsupport::writeFile(dir_.filePath(name), bytes);
        return dir_.filePath(name);
    }
    QString progpath() const { return dir_.path() + QLatin1Char('/'); }

private:
    QTemporaryDir dir_;
};

struct LargeRow {
    const char* name;
    friend void PrintTo(const LargeRow& row, std::ostream* os) { *os << row.name; }
    int width, height;
    Chroma chroma;
};

class LargeProgressive : public testing::TestWithParam<LargeRow> {};

// A real picture, every scan there: the square's four quarters show the picture's colours.
TEST_P(LargeProgressive, ShownAtNeededSize) {
    const LargeRow& row = GetParam();
    const LargeFiles files;
    const QString path = files.write(
        "large.jpg", testsupport::encodeJpeg(testsupport::quartersPicture(row.width, row.height),
                                             {JpegKind::Progressive, row.chroma, 75}));
    toolkit::TJPEGImage header;
    header.LoadFromFile(path);
    EXPECT_GT(header.WorkingMemory(), qint64{128} << 20) << "not beyond the old limit";

    toolkit::TBitmap held;
    view::loadPicture(path, 512, held);
    const int side = held.Width();
    EXPECT_EQ(side, 512);
    EXPECT_EQ(held.Height(), side);
    const int near = side / 5;
    const int far = side - near;
    const struct {
        int x, y;
        QRgb colour;
    } quarters[] = {{near, near, qRgb(255, 0, 0)},
                    {far, near, qRgb(0, 255, 0)},
                    {near, far, qRgb(0, 0, 255)},
                    {far, far, qRgb(255, 255, 255)}};
    for (const auto& q : quarters) {
        const QRgb got = held.image().pixel(q.x, q.y);
        EXPECT_NEAR(qRed(got), qRed(q.colour), 12) << q.x << ',' << q.y;
        EXPECT_NEAR(qGreen(got), qGreen(q.colour), 12) << q.x << ',' << q.y;
        EXPECT_NEAR(qBlue(got), qBlue(q.colour), 12) << q.x << ',' << q.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Photos, LargeProgressive,
    testing::Values(LargeRow{"image_program_24_megapixels_444", 6000, 4000, Chroma::Full},
                    LargeRow{"camera_45_megapixels_420", 8256, 5504, Chroma::Quarter}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// A header that claims 100 megapixels in full colour (as an image program writes it) over a
// few bytes of scans: all its coefficients are held, 600 MB, and the picture shows as far as
// the data goes instead of being refused.
TEST(LargeProgressiveClaim, A100MegapixelPictureIsShown) {
    const LargeFiles files;
    const QString path = files.write(
        "claim.jpg",
        testsupport::withClaimedSize(testsupport::encodeJpeg(testsupport::noisePicture(16, 16),
                                                             {JpegKind::Progressive, Chroma::Full}),
                                     12240, 8170));
    toolkit::TBitmap held;
    EXPECT_NO_THROW(view::loadPicture(path, 512, held));
    EXPECT_EQ(held.image().size(), QSize(512, 512));
}

// Several pictures over the budget in one set: each is decoded alone, and all are taken.
TEST(LargeProgressiveClaim, ASetWithSeveralIsLoadedWhole) {
    const LargeFiles files;
    testsupport::writeTestPictureSet(files.progpath(), 64);
    const QByteArray large = testsupport::withClaimedSize(
        testsupport::encodeJpeg(testsupport::noisePicture(16, 16), {JpegKind::Progressive}), 9000,
        6000);
    for (const int i : {2, 3, 17}) {
        files.write(QStringLiteral("bild%1.jpg").arg(i), large);
    }
    view::PictureSet bilder;
    ASSERT_NO_THROW(view::loadPictures(files.progpath(), bilder, 512));
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        ASSERT_TRUE(bilder[i]) << i;
        const int side = i == 2 || i == 3 || i == 17 ? 512 : 64;
        EXPECT_EQ(bilder[i]->image().size(), QSize(side, side)) << i;
    }
}

}  // namespace
