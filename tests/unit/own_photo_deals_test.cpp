// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the player's own photos: which files of a folder count, the choice as the settings
// keep it, and the faces a deal draws from them, with broken files passed over.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "services/random_source.h"
#include "support/jpeg_fixtures.h"
#include "support/qt_app.h"
#include "support/scripted_random.h"
#include "toolkit/jpeg/jpeg_encoder.h"
#include "view/deal_photos.h"
#include "view/photo_folder.h"
#include "view/picture_set.h"

namespace {

// Without bytes the file is empty, which is enough where only the name matters and serves as a
// broken photo where the content does.
QString touch(const QDir& dir, const QString& name, const QByteArray& bytes = {}) {
    const QString path = dir.filePath(name);
    testsupport::writeFile(path, bytes);
    return path;
}

// Drops the temporary folder's changing path but keeps the order, so lists can be compared with
// fixed names.
QStringList baseNames(const std::vector<QString>& paths) {
    QStringList names;
    for (const QString& path : paths) {
        names << QFileInfo(path).fileName();
    }
    return names;
}

// The files are all empty, so a listing that looked at content would find none. Left out are the
// other extensions, a bare "jpg" without a dot, and the hidden file. The expected order puts
// capitals before small letters, as plain string comparison does.
TEST(PhotoFolder, ListsEveryJpegNameInAnyCaseAndNothingElseWithoutOpeningAFile) {
    const QTemporaryDir folder;
    const QDir dir(folder.path());
    for (const char* name : {"IMG_2041.JPG", "b.jpeg", "c.JpE", "PXL_20260712_101533.jpg",
                             "leer.jpg", "d.png", "e.jpg.txt", "jpg", ".versteckt.jpg"}) {
        touch(dir, QString::fromLatin1(name));
    }
    // A folder with a photo's name is neither listed nor searched, so tief.jpg inside it must not
    // turn up.
    ASSERT_TRUE(dir.mkdir(QStringLiteral("ordner.jpg")));
    touch(QDir(dir.filePath(QStringLiteral("ordner.jpg"))), QStringLiteral("tief.jpg"));
    // A link loop and a link back to the folder itself: neither is followed.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("schleife.jpg")),
                            dir.filePath(QStringLiteral("schleife.jpg"))));
    ASSERT_TRUE(QFile::link(folder.path(), dir.filePath(QStringLiteral("zurueck.jpg"))));
    // A link to a real photo does count, under its own name, although b.jpeg is then listed twice
    // in effect.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("b.jpeg")),
                            dir.filePath(QStringLiteral("verweis.jpg"))));

    EXPECT_EQ(baseNames(view::listPhotos({folder.path()})),
              (QStringList{"IMG_2041.JPG", "PXL_20260712_101533.jpg", "b.jpeg", "c.JpE", "leer.jpg",
                           "verweis.jpg"}));
}

// Unlike a folder's content, chosen files are not sorted: z stays before a. The text file drops
// out by its name, and weg.jpg drops out although its name fits, because no such file exists.
TEST(PhotoFolder, AChoiceOfFilesKeepsItsJpegsInItsOrderAndWhatIsGoneIsNotListed) {
    const QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString z = touch(dir, QStringLiteral("z.jpg"));
    const QString a = touch(dir, QStringLiteral("a.JPEG"));
    const QString text = touch(dir, QStringLiteral("notiz.txt"));
    EXPECT_EQ(view::listPhotos({z, text, a, dir.filePath(QStringLiteral("weg.jpg")),
                                dir.filePath(QStringLiteral("weg"))}),
              (std::vector<QString>{z, a}));
    EXPECT_TRUE(view::listPhotos({}).empty());
}

TEST(PhotoFolder, TenThousandFilesAreListedInFull) {
    const QTemporaryDir folder;
    const QDir dir(folder.path());
    for (int i = 0; i < 10000; ++i) {
        // The temporary QFile closes at the end of the statement, so the loop never holds more
        // than one file open. The padding gives foto00000.jpg to foto09999.jpg.
        QFile(dir.filePath(QStringLiteral("foto%1.jpg").arg(i, 5, 10, QLatin1Char('0'))))
            .open(QIODevice::WriteOnly);
    }
    const std::vector<QString> photos = view::listPhotos({folder.path()});
    ASSERT_EQ(photos.size(), 10000U);
    EXPECT_TRUE(std::is_sorted(photos.begin(), photos.end()));
}

TEST(PhotoChoiceText, EveryPathComesBackAsItWas) {
    // Paths that a careless encoding would damage: a percent sign of their own, the characters ; =
    // and [, umlauts, and spaces at the end of a name, which must not be trimmed.
    const QStringList chosen{QStringLiteral("/home/anna/Bilder/Urlaub 2026"),
                             QStringLiteral("/tmp/100% sicher/ä ö ü;=[x].jpg"),
                             QStringLiteral("/a b/ c ")};
    const QString text = view::choiceText(chosen);
    EXPECT_FALSE(text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('=')) ||
                 text.contains(QLatin1Char('[')))
        << "one plain line of the settings file: " << text.toStdString();
    EXPECT_EQ(view::choiceFromText(text), chosen);
    // Empty text and an empty choice stand for each other, so a setting that was never written
    // reads as no choice.
    EXPECT_TRUE(view::choiceFromText(QString()).isEmpty());
    EXPECT_TRUE(view::choiceText({}).isEmpty());
}

// Equal seeds must give equal orders and the neighbouring seed another one. The seeds are fixed,
// so the inequalities cannot fail now and then by chance.
TEST(PhotoOrder, IsARandomOrderOfAllThatASeedReplays) {
    std::vector<QString> photos;
    for (int i = 0; i < 50; ++i) {
        photos.push_back(QString::number(i));
    }
    services::SeededRandom first;
    services::SeededRandom again;
    services::SeededRandom other;
    first.seed(17);
    again.seed(17);
    other.seed(18);
    const std::vector<QString> order = view::drawPhotoOrder(photos, first);
    EXPECT_EQ(view::drawPhotoOrder(photos, again), order);
    EXPECT_NE(view::drawPhotoOrder(photos, other), order);
    EXPECT_NE(order, photos);
    // Comparing as sets ignores the order and shows that no photo was lost and none made up.
    EXPECT_EQ(std::set<QString>(order.begin(), order.end()),
              std::set<QString>(photos.begin(), photos.end()));
}

TEST(PhotoOrder, DrawsOncePerPhotoButTheFirst) {
    testsupport::ScriptedRandom random(1);
    // Traced: a b c d becomes d b c a, then c b d a, then b c d a. The position swapped moves from
    // the last down to the second; the one photo left at the front has nothing to swap with, hence
    // three draws for four photos.
    random.script = {0, 0, 0};  // 4 photos: swap the last with the first, and so on
    const std::vector<QString> order = view::drawPhotoOrder(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
        random);
    EXPECT_EQ(random.draws, 3);
    EXPECT_EQ(order, (std::vector<QString>{"b", "c", "d", "a"}));
}

// --- A deal's faces.

struct DealPhotosTest : ::testing::Test {
    void SetUp() override { testsupport::ensureQtApp(); }
    QTemporaryDir folder;
    // Has to stay below folder: members are initialised in the order of their declaration, and
    // this one reads the folder's path.
    QDir dir{folder.path()};
    // Writes a real JPEG in a single colour, so that a test can tell from one pixel which file a
    // face was drawn from. The comment is stored inside the file.
    QString photo(const QString& name, QColor colour, const QByteArray& comment = {}) {
        toolkit::JpegEncoding encoding;
        encoding.comment = comment;
        return touch(dir, name,
                     toolkit::encodeJpeg(testsupport::solidPicture(40, 30, colour), encoding));
    }
};

TEST_F(DealPhotosTest, EachFaceShowsItsPhotoUprightAndNamedAndTheRestAreOurOwn) {
    const QString red = photo(QStringLiteral("IMG.2041.JPG"), Qt::red);
    const QString blue = photo(QStringLiteral("strand.jpeg"), Qt::blue, "Am Strand");
    view::DealPhotos deal(20);
    std::vector<int> told;
    // Collected and sorted before the comparison, so the test does not depend on which face is
    // ready first.
    deal.onFace = [&](int face) { told.push_back(face); };
    int done = 0;
    deal.onDone = [&](const std::vector<view::PassedOver>& passed) {
        ++done;
        EXPECT_TRUE(passed.empty());
    };
    deal.deal({red, blue}, 8);
    // Asked before finish(): a face is assigned its photo as soon as the deal is made, ahead of
    // the picture itself. Faces count from 1 and take the photos in the order given.
    EXPECT_TRUE(deal.hasPhoto(1) && deal.hasPhoto(2));
    EXPECT_FALSE(deal.hasPhoto(3)) << "two photos for eight pairs: the rest are ours";
    EXPECT_EQ(deal.photoCount(), 2);
    deal.finish();
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
    EXPECT_EQ(done, 1);
    ASSERT_NE(deal.picture(1), nullptr);
    // The photo is 40 x 30, the picture a square of the size given to the constructor.
    EXPECT_EQ(deal.picture(1)->image().size(), QSize(20, 20)) << "decoded at the size asked";
    // A threshold rather than 255, since JPEG does not keep colours exactly.
    EXPECT_GT(deal.picture(1)->image().pixelColor(10, 10).red(), 200);
    // Only the last extension is cut off; the dot inside the name stays.
    EXPECT_EQ(deal.name(1), QStringLiteral("IMG.2041")) << "the file name without the extension";
    EXPECT_EQ(deal.name(2), QStringLiteral("Am Strand")) << "the comment first";
    EXPECT_FALSE(deal.loading());
}

TEST_F(DealPhotosTest, ABrokenFileCostsOneCardAndIsNamedOnceWithItsReason) {
    const QString good1 = photo(QStringLiteral("a.jpg"), Qt::red);
    const QString empty = touch(dir, QStringLiteral("leer.jpg"));
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::green);
    // The format is passed explicitly, so this is a sound PNG under a JPEG name: the listing would
    // accept the name, but decoding has to refuse the content.
    const QString pngPath = dir.filePath(QStringLiteral("eigentlich.jpg"));
    ASSERT_TRUE(png.save(pngPath, "PNG"));
    const QString gone = dir.filePath(QStringLiteral("weg.jpg"));
    const QString good2 = photo(QStringLiteral("b.jpg"), Qt::blue);
    const QString good3 = photo(QStringLiteral("c.jpg"), Qt::yellow);
    view::DealPhotos deal(16);
    // Keeps each call's list separately, so both the number of reports and their content can be
    // checked.
    std::vector<std::vector<view::PassedOver>> reports;
    deal.onDone = [&](const std::vector<view::PassedOver>& passed) { reports.push_back(passed); };
    // Three faces: the second and third broken, the spares in order after them; the third's
    // spare is gone too, so it takes the next one.
    deal.deal({good1, empty, pngPath, good2, gone, good3}, 3);
    deal.finish();
    ASSERT_EQ(reports.size(), 1U) << "one message after the deal";
    QStringList passedFiles;
    for (const view::PassedOver& p : reports[0]) {
        passedFiles << QFileInfo(p.file).fileName();
        EXPECT_FALSE(p.reason.isEmpty()) << p.file.toStdString();
        EXPECT_FALSE(p.reason.contains(p.file)) << "the file is named once, before its reason";
    }
    // The order in which the files were given, including the spare that failed while standing in
    // for another file.
    EXPECT_EQ(passedFiles, (QStringList{"leer.jpg", "eigentlich.jpg", "weg.jpg"}));
    EXPECT_EQ(deal.photoCount(), 3);
    EXPECT_EQ(deal.readyCount(), 3);
    EXPECT_GT(deal.picture(2)->image().pixelColor(8, 8).blue(), 200) << "face 2 took b.jpg";
    // Yellow has a full green channel while red and blue have none, so green alone tells c.jpg
    // from the other two good photos.
    EXPECT_GT(deal.picture(3)->image().pixelColor(8, 8).green(), 200) << "face 3 took c.jpg";
}

// Two photos for eight faces leave no spare. The good photo stays on face 2 and does not move up
// to the failed face 1. The owner is told about face 1 as well, since what that face shows has
// changed.
TEST_F(DealPhotosTest, AFaceWithNoPhotoLeftGoesBackToOurOwn) {
    const QString good = photo(QStringLiteral("a.jpg"), Qt::red);
    const QString broken = touch(dir, QStringLiteral("kaputt.jpg"), testsupport::garbage(500));
    view::DealPhotos deal(16);
    std::vector<int> told;
    deal.onFace = [&](int face) { told.push_back(face); };
    int reports = 0;
    deal.onDone = [&](const std::vector<view::PassedOver>& passed) {
        ++reports;
        EXPECT_EQ(passed.size(), 1U);
    };
    deal.deal({broken, good}, 8);
    deal.finish();
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(deal.hasPhoto(1)) << "the broken file's face is ours again";
    EXPECT_TRUE(deal.hasPhoto(2));
    EXPECT_EQ(deal.picture(1), nullptr);
    EXPECT_FALSE(deal.loading());
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
}

// The second deal starts while the first has not been finished. Only the second may report, and
// face 1 must be blue, not red.
TEST_F(DealPhotosTest, TheFacesOfADealThatIsOverAreNeverShown) {
    const QString red = photo(QStringLiteral("a.jpg"), Qt::red);
    const QString blue = photo(QStringLiteral("b.jpg"), Qt::blue);
    view::DealPhotos deal(16);
    int reports = 0;
    deal.onDone = [&](const std::vector<view::PassedOver>&) { ++reports; };
    deal.deal({red}, 8);
    deal.deal({blue}, 8);
    deal.finish();
    // Gives anything the first deal may still have queued the chance to arrive; without this a
    // late result would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 1);
    ASSERT_NE(deal.picture(1), nullptr);
    EXPECT_GT(deal.picture(1)->image().pixelColor(8, 8).blue(), 200);
    // A deal without photos also clears what the deal before it had put on the faces.
    deal.deal({}, 8);
    EXPECT_FALSE(deal.hasPhoto(1)) << "no photos: every face our own";
}

}  // namespace
