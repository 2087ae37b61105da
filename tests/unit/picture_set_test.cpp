// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of loading the 33 card pictures: order, squares, and what a failing file leaves behind.
#include "view/picture_set.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <jerror.h>
#include <jpeglib.h>

#include "support/jpeg_checks.h"
#include "support/jpeg_fixtures.h"
#include "toolkit/errors.h"

namespace {

using testsupport::jpegError;
using view::PictureSet;

// Owns a temporary folder that QTemporaryDir deletes with its contents when the object goes, so
// each test starts from an empty folder and has to load before its folder leaves scope.
class PictureFolder {
public:
    // A constructor can't use the ASSERT macros, which return from the function, so a folder that
    // could not be created is recorded as a failure and the test runs on.
    PictureFolder() { EXPECT_TRUE(dir_.isValid()); }
    // The program's directory as the game passes it: ending in the separator.
    QString progpath() const { return dir_.path() + QLatin1Char('/'); }
    // The number is written without leading zeros: file(7) ends in bild7.jpg. The failure rows
    // that rename a file depend on this exact spelling.
    QString file(int i) const { return progpath() + QStringLiteral("bild%1.jpg").arg(i); }

private:
    QTemporaryDir dir_;
};

// An empty error means that no toolkit::Exception came out of the loading. The names in opened
// stand in the order in which the callback received them.
struct LoadResult {
    std::string error;
    QStringList opened;
};

// Turns a thrown toolkit::Exception into text, so a test can check the error and the state left in
// bilder together. Any other exception type passes through and fails the test.
LoadResult load(const QString& progpath, PictureSet& bilder,
                int neededSide = view::kFullResolution) {
    // Declared outside the try block so that the names collected before a throw survive it.
    LoadResult result;
    try {
        view::loadPictures(progpath, bilder, neededSide,
                           [&](const QString& fileName) { result.opened << fileName; });
    } catch (const toolkit::Exception& e) {
        result.error = e.what();
    }
    return result;
}

// The bound is inclusive: last = 32 gives 33 names and last = 0 gives one.
QStringList fileNames(const PictureFolder& folder, int last) {
    QStringList names;
    for (int i = 0; i <= last; ++i) {
        names << folder.file(i);
    }
    return names;
}

TEST(PictureSet, LoadsAll33InOrderEachFromItsOwnFile) {
    const PictureFolder folder;
    testsupport::writeTestPictureSet(folder.progpath(), 24);
    PictureSet bilder;

    const LoadResult result = load(folder.progpath(), bilder);

    EXPECT_EQ(result.error, "");
    // Comparing whole lists checks the number of files, their order and their full paths at once.
    EXPECT_EQ(result.opened, fileNames(folder, 32));
    for (int i = 0; i < 33; ++i) {
        const auto& picture = bilder[static_cast<std::size_t>(i)];
        ASSERT_TRUE(picture) << i;
        EXPECT_EQ(picture->Width(), 24) << i;
        EXPECT_EQ(picture->Height(), 24) << i;
        // The pixel is the middle of the 24 x 24 picture, and its colour gives back the index it
        // was written with, so two swapped pictures would be noticed even though all have the same
        // size.
        EXPECT_EQ(testsupport::testPictureIndexOf(picture->image().pixel(12, 12)), i);
    }
}

TEST(PictureSet, CutsEachPictureToTheSquareOfItsMiddle) {
    const PictureFolder folder;
    // The whole set is written first because a missing file would end the loading; two of its
    // files are then overwritten with pictures that are not square.
    testsupport::writeTestPictureSet(folder.progpath(), 16);
    const QByteArray tall = testsupport::encodeJpeg(testsupport::noisePicture(300, 401, 3));
    const QByteArray wide = testsupport::encodeJpeg(testsupport::noisePicture(640, 480, 4),
                                                    {testsupport::JpegKind::Progressive});
    testsupport::writeFile(folder.file(0), tall);
    testsupport::writeFile(folder.file(7), wide);
    PictureSet bilder;

    ASSERT_EQ(load(folder.progpath(), bilder).error, "");

    ASSERT_EQ(bilder[0]->Width(), 300);
    ASSERT_EQ(bilder[0]->Height(), 300);
    // The odd surplus is divided as an integer: (401 - 300) / 2 = 50 rows go at the top and 51 at
    // the bottom. For the wide picture (640 - 480) / 2 = 80 columns go on either side.
    EXPECT_EQ(bilder[0]->image(),
              testsupport::asHeld(testsupport::referenceDecode(tall).copy(0, 50, 300, 300)));
    ASSERT_EQ(bilder[7]->Width(), 480);
    ASSERT_EQ(bilder[7]->Height(), 480);
    EXPECT_EQ(bilder[7]->image(),
              testsupport::asHeld(testsupport::referenceDecode(wide).copy(80, 0, 480, 480)));
}

// --- The first failure ends the loading; what it leaves is what the board then shows.

enum class Left { EmptyPicture, WhiteSquare };

// One way to break a complete set and what must remain afterwards. The message is a function
// because the folder's path is known only when the test runs. whiteSide is read only for
// Left::WhiteSquare, so the other rows leave it at 0.
struct FailureRow {
    const char* name;
    int failing;  // index of the file that fails
    std::function<void(const PictureFolder&)> spoil;
    std::function<std::string(const PictureFolder&)> message;
    Left left;
    int whiteSide = 0;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const FailureRow& row, std::ostream* os) {
    *os << row.name;
}

class PictureSetFailure : public testing::TestWithParam<FailureRow> {};

TEST_P(PictureSetFailure, KeepsOnlyEarlierOnes) {
    const FailureRow& row = GetParam();
    const PictureFolder folder;
    testsupport::writeTestPictureSet(folder.progpath(), 20);
    row.spoil(folder);
    // Whatever was there before is replaced: later entries end up with no picture at all.
    PictureSet bilder;
    // Side 5 differs from the 20 of the pictures on disk, so an old entry left in place fails the
    // width check below, or the null check if it lies after the failing index.
    for (auto& entry : bilder) {
        entry = std::make_unique<toolkit::TBitmap>();
        entry->SetSize(5, 5);
    }

    const LoadResult result = load(folder.progpath(), bilder);

    EXPECT_EQ(result.error, row.message(folder));
    // The failing file counts as opened even when it does not exist: with failing = 5 the list
    // runs from bild0.jpg to bild5.jpg.
    EXPECT_EQ(result.opened, fileNames(folder, row.failing)) << "no picture after the failing one";
    for (int i = 0; i < row.failing; ++i) {
        const auto& picture = bilder[static_cast<std::size_t>(i)];
        ASSERT_TRUE(picture) << i;
        EXPECT_EQ(picture->Width(), 20) << i;
        EXPECT_EQ(testsupport::testPictureIndexOf(picture->image().pixel(10, 10)), i);
    }
    const auto& failed = bilder[static_cast<std::size_t>(row.failing)];
    // The failing entry still holds a bitmap object, unlike the entries after it, which are null.
    ASSERT_TRUE(failed);
    // In these rows a file that is missing, is no JPEG or claims too large a size leaves an empty
    // bitmap, while one that fails in decoding, with its size already known, leaves a white square
    // of its shorter side.
    if (row.left == Left::EmptyPicture) {
        EXPECT_TRUE(failed->Empty());
    } else {
        ASSERT_EQ(failed->Width(), row.whiteSide);
        ASSERT_EQ(failed->Height(), row.whiteSide);
        for (int y = 0; y < row.whiteSide; ++y) {
            for (int x = 0; x < row.whiteSide; ++x) {
                ASSERT_EQ(failed->image().pixel(x, y), qRgb(255, 255, 255));
            }
        }
    }
    // When the last picture, 32, is the failing one, this loop has nothing to check.
    for (int i = row.failing + 1; i < 33; ++i) {
        EXPECT_FALSE(bilder[static_cast<std::size_t>(i)]) << i;
    }
}

// The reason comes from strerror at run time, so the expected text follows the C library's own
// wording. The two-argument arg() fills both places in one pass, so a percent sign in the path is
// not taken for a placeholder.
std::string missing(const PictureFolder& folder, int i) {
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(folder.file(i), QString::fromLocal8Bit(std::strerror(ENOENT)))
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSetFailure,
    testing::Values(
        FailureRow{"face_5_missing", 5, [](const PictureFolder& f) { QFile::remove(f.file(5)); },
                   [](const PictureFolder& f) { return missing(f, 5); }, Left::EmptyPicture},
        FailureRow{"no_back_loads_nothing", 0,
                   [](const PictureFolder& f) { QFile::remove(f.file(0)); },
                   [](const PictureFolder& f) { return missing(f, 0); }, Left::EmptyPicture},
        FailureRow{"bild07_is_not_looked_for", 7,
                   [](const PictureFolder& f) {
                       // The picture is still in the folder, but under a padded number, and the
                       // expected message names bild7.jpg.
                       QFile::rename(f.file(7), f.progpath() + QStringLiteral("bild07.jpg"));
                   },
                   [](const PictureFolder& f) { return missing(f, 7); }, Left::EmptyPicture},
        FailureRow{"upper_case_name_not_ours", 12,
                   [](const PictureFolder& f) {
                       QFile::rename(f.file(12), f.progpath() + QStringLiteral("Bild12.JPG"));
                   },
                   [](const PictureFolder& f) { return missing(f, 12); }, Left::EmptyPicture},
        FailureRow{"last_face_garbage_ends_it", 32,
                   [](const PictureFolder& f) {
                       // The bytes do not begin with a JPEG start marker, so libjpeg gives up
                       // before any size is known. The 32 pictures before it must stay.
                       testsupport::writeFile(f.file(32), testsupport::garbage(2000));
                   },
                   [](const PictureFolder&) { return jpegError(JERR_NO_SOI); }, Left::EmptyPicture},
        FailureRow{"huge_size_refused_early", 3,
                   [](const PictureFolder& f) {
                       // 65000 x 65000 is 4225000000 pixels, far over the limit of 268435456 and
                       // also more than a signed 32-bit integer holds. Each side alone is within
                       // libjpeg's own maximum of 65500, so the refusal has to come from the pixel
                       // count.
                       testsupport::writeFile(
                           f.file(3), testsupport::withClaimedSize(
                                          testsupport::encodeJpeg(testsupport::noisePicture(8, 8)),
                                          65000, 65000));
                   },
                   [](const PictureFolder& f) {
                       return f.file(3).toStdString() +
                              ": JPEG picture too large: 65000 x 65000 pixels (the limit is "
                              "268435456)";
                   },
                   Left::EmptyPicture},
        // Decoded side by side, the pictures still fail in order: the lowest number wins.
        FailureRow{"lower_failing_number_wins", 5,
                   [](const PictureFolder& f) {
                       // Both files are bad, yet the error, the list of opened names and the empty
                       // entries must look as if only picture 5 had failed.
                       testsupport::writeFile(f.file(20), testsupport::garbage(2000));
                       QFile::remove(f.file(5));
                   },
                   [](const PictureFolder& f) { return missing(f, 5); }, Left::EmptyPicture},
        FailureRow{"early_decode_failure_wins", 1,
                   [](const PictureFolder& f) {
                       // A missing file can be noticed sooner than damage found while decoding,
                       // yet the error of picture 1 has to be the one reported. Its 24 x 32 pixels
                       // give a white square of side 24.
                       QFile::remove(f.file(2));
                       testsupport::writeFile(
                           f.file(1),
                           testsupport::withUndefinedHuffmanTable(
                               testsupport::encodeJpeg(testsupport::noisePicture(24, 32))));
                   },
                   [](const PictureFolder&) { return jpegError(JERR_NO_HUFF_TABLE); },
                   Left::WhiteSquare, 24},
        FailureRow{"decode_damage_is_white", 9,
                   [](const PictureFolder& f) {
                       // Here the height is the shorter side: 40 x 30 pixels give a white square
                       // of side 30.
                       testsupport::writeFile(
                           f.file(9),
                           testsupport::withUndefinedHuffmanTable(
                               testsupport::encodeJpeg(testsupport::noisePicture(40, 30))));
                   },
                   [](const PictureFolder&) { return jpegError(JERR_NO_HUFF_TABLE); },
                   Left::WhiteSquare, 30}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

}  // namespace
