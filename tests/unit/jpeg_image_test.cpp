// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the JPEG reader: header, decoding, drawing at a place and each way a file can fail.
#include "toolkit/jpeg/jpeg_image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include <QDir>
#include <QFile>

#include <jerror.h>
#include <jpeglib.h>

#include "support/jpeg_checks.h"
#include "support/jpeg_fixtures.h"
#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_encoder.h"

namespace {

using testsupport::Chroma;
using testsupport::errorOf;
using testsupport::expectedFor;
using testsupport::jpegError;
using testsupport::JpegFiles;
using testsupport::JpegKind;
using testsupport::JpegOptions;
using testsupport::loadedJpeg;
using testsupport::samePixels;
using toolkit::TJPEGImage;

// Takes the text from the system, so the expected messages hold whatever wording and language
// strerror() gives where the tests run.
QString systemText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Both places are filled by one arg() call. With two calls in a row, a "%2" inside the path would
// be replaced as well.
std::string cannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString();
}

// The tolerance is inclusive: with 8, a difference of exactly 8 still passes.
bool near(int a, int b, int tolerance) {
    return std::abs(a - b) <= tolerance;
}

// The middle of each quarter of a 64 x 48 testsupport::quartersPicture has its colour (its grey
// for a greyscale file) within tolerance.
testing::AssertionResult quartersWhereTheyWere(const QImage& image, bool grey, int tolerance) {
    // Each quarter is 32 x 24, so the probes lie 16 columns and 12 rows from its edges, away from
    // the blur that compression leaves where two colours meet.
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {{16, 12, qRgb(255, 0, 0)},
                  {48, 12, qRgb(0, 255, 0)},
                  {16, 36, qRgb(0, 0, 255)},
                  {48, 36, qRgb(255, 255, 255)}};
    for (const auto& probe : probes) {
        const QRgb got = image.pixel(probe.x, probe.y);
        // For a greyscale file the three channels must show the same value. qGray() weighs red
        // with 11/32, so pure red is expected as 87 in each of them.
        const int r = grey ? qGray(probe.colour) : qRed(probe.colour);
        const int g = grey ? qGray(probe.colour) : qGreen(probe.colour);
        const int b = grey ? qGray(probe.colour) : qBlue(probe.colour);
        // Each channel is compared by itself, so swapped red and blue show up in the first probe,
        // and a mirrored or upside-down picture puts the wrong colour at the probes.
        if (!near(qRed(got), r, tolerance) || !near(qGreen(got), g, tolerance) ||
            !near(qBlue(got), b, tolerance)) {
            return testing::AssertionFailure()
                   << "at (" << probe.x << ", " << probe.y << ") got " << std::hex << got;
        }
    }
    return testing::AssertionSuccess();
}

// --- Decoding: colours, channel order, orientation, greyscale, progressive.

struct KindRow {
    const char* name;
    // Tells the encoder which kind of file to make. The decoded result is compared with a
    // reference decode of the same bytes, so a new kind needs no expected pixels of its own.
    JpegOptions options;
};
void PrintTo(const KindRow& row, std::ostream* os) {
    *os << row.name;
}

class DecodeKinds : public testing::TestWithParam<KindRow> {};

TEST_P(DecodeKinds, GivesTheColoursInPlaceLikeAPlainDecode) {
    const JpegFiles files;
    const QByteArray bytes =
        testsupport::encodeJpeg(testsupport::quartersPicture(64, 48), GetParam().options);
    const TJPEGImage jpeg = loadedJpeg(files.write("q.jpg", bytes));
    ASSERT_EQ(jpeg.Width(), 64);
    ASSERT_EQ(jpeg.Height(), 48);

    const QImage image = jpeg.toImage();
    ASSERT_EQ(image.size(), QSize(64, 48));
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    // Checks against fixed colours, which would also catch a mistake that the reference decode
    // shares. The exact comparison at the end finds the small differences that the tolerance of 8
    // lets through.
    EXPECT_TRUE(quartersWhereTheyWere(image, GetParam().options.kind == JpegKind::Greyscale, 8));
    // The fourth byte is set, not left to chance: Format_RGB32 wants it 0xff.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << ", " << y;
        }
    }
    EXPECT_TRUE(samePixels(image, testsupport::referenceDecode(bytes)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DecodeKinds,
    testing::Values(KindRow{"baseline_420", {JpegKind::Baseline, Chroma::Quarter}},
                    KindRow{"baseline_422", {JpegKind::Baseline, Chroma::Half}},
                    KindRow{"baseline_444", {JpegKind::Baseline, Chroma::Full}},
                    KindRow{"progressive", {JpegKind::Progressive, Chroma::Quarter}},
                    KindRow{"greyscale", {JpegKind::Greyscale}}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Print colours: CMYK and YCCK with Adobe's inverted inks come out as RGB.

class PrintColours : public testing::TestWithParam<JpegKind> {};

TEST_P(PrintColours, AreShownInTheirColours) {
    const JpegFiles files;
    const QByteArray bytes = testsupport::encodeJpeg(testsupport::quartersPicture(64, 48),
                                                     {GetParam(), Chroma::Full, 95});
    // 0xEE is the APP14 segment in which Adobe's marker stands. It has to be in the test file, or
    // the test would not be about inverted inks at all.
    ASSERT_GE(testsupport::findMarker(bytes, 0xEE), 0) << "no Adobe marker";
    const QImage image = loadedJpeg(files.write("cmyk.jpg", bytes)).toImage();
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_TRUE(quartersWhereTheyWere(image, false, 10));
    EXPECT_EQ(qAlpha(image.pixel(40, 30)), 255);
    // Reduced and drawn at an offset, as a card's square is cut, it takes the same way: at half
    // scale 32 x 24, shifted 4 columns left into a 24 x 24 target.
    TJPEGImage reduced = loadedJpeg(files.path("cmyk.jpg"));
    reduced.SetScale(4);
    QImage square(24, 24, QImage::Format_RGB32);
    // Shifted by -4, the target's pixel (20, 4) shows column 24, row 4 of the reduced picture.
    // That lies in its upper right quarter, which starts at column 16 and ends above row 12, so it
    // must be green.
    reduced.Draw(square, -4, 0);
    const QRgb topRight = square.pixel(20, 4);
    EXPECT_TRUE(near(qRed(topRight), 0, 10) && near(qGreen(topRight), 255, 10) &&
                near(qBlue(topRight), 0, 10))
        << std::hex << topRight;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintColours, testing::Values(JpegKind::Cmyk, JpegKind::Ycck),
                         [](const auto& kind) {
                             // The generated name may not be empty or occur twice, so the two
                             // kinds are spelled out here.
                             return std::string(kind.param == JpegKind::Cmyk ? "cmyk" : "ycck");
                         });

// --- The comment segment travels with the picture.

TEST(JpegComment, IsReadWithTheHeaderAndEmptyWithoutOne) {
    const JpegFiles files;
    const QImage picture = testsupport::noisePicture(16, 8);
    toolkit::JpegEncoding named;
    // The letter ü takes two bytes in UTF-8, so the comment is 10 bytes for 9 characters. Reading
    // it back shows that the bytes pass through without being converted.
    named.comment = QStringLiteral("Schlüssel").toUtf8();
    const QString withName = files.write("named.jpg", toolkit::encodeJpeg(picture, named));
    const QString without = files.write("plain.jpg", toolkit::encodeJpeg(picture));

    EXPECT_EQ(QString::fromUtf8(loadedJpeg(withName).Comment()), QStringLiteral("Schlüssel"));
    EXPECT_TRUE(loadedJpeg(without).Comment().isEmpty());
    // The comment does not disturb the picture.
    EXPECT_TRUE(samePixels(loadedJpeg(withName).toImage(), loadedJpeg(without).toImage()));
}

// --- Drawing at any place: clipped to the target, the rest of it untouched.

struct PlaceRow {
    const char* name;
    // Where the picture's upper left corner goes in the target. Negative values are allowed and
    // cut off the picture's left columns or upper rows.
    int left, top;
};
void PrintTo(const PlaceRow& row, std::ostream* os) {
    *os << row.name;
}

class DrawPlacement : public testing::TestWithParam<PlaceRow> {};

TEST_P(DrawPlacement, CopiesOnlyTheOverlap) {
    const JpegFiles files;
    const QByteArray bytes = testsupport::encodeJpeg(testsupport::noisePicture(40, 30));
    const TJPEGImage jpeg = loadedJpeg(files.write("p.jpg", bytes));
    const QImage reference = testsupport::referenceDecode(bytes);
    // The alpha byte is 0xff, as Format_RGB32 expects, so an untouched pixel compares equal to the
    // value it was filled with.
    constexpr QRgb kBackground = 0xff123456;
    // The target is wider but lower than the 40 x 30 picture, so even at the origin some rows are
    // cut off and some columns stay background.
    QImage target(50, 20, QImage::Format_RGB32);
    target.fill(kBackground);

    jpeg.Draw(target, GetParam().left, GetParam().top);

    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // Turns a place in the target back into one in the picture. With (-7, -5), target (0,
            // 0) shows picture (7, 5). With (-39, -29), only target (0, 0) falls inside, showing
            // the picture's last pixel (39, 29).
            const QPoint source(x - GetParam().left, y - GetParam().top);
            const QRgb expected =
                reference.rect().contains(source) ? reference.pixel(source) : kBackground;
            ASSERT_EQ(target.pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, DrawPlacement,
    testing::Values(PlaceRow{"at_origin", 0, 0}, PlaceRow{"up_and_left", -7, -5},
                    PlaceRow{"down_and_right", 20, 3}, PlaceRow{"one_corner_pixel", -39, -29},
                    PlaceRow{"beside_the_target", 50, 0}, PlaceRow{"above_the_target", 0, -30}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Failures while loading: the message names the whole path or libjpeg's number.

struct LoadFailureRow {
    const char* name;
    // Makes what is to be loaded in files and returns its name.
    std::function<QString(const JpegFiles& files)> make;
    // Gets the path that was loaded, because some messages contain it and the temporary folder
    // differs from run to run.
    std::function<std::string(const QString& path)> message;
    // Set for a row that relies on a missing read permission. Such bits do not stop root, so the
    // load would succeed and the row has to be skipped.
    bool rootReadsAnyway = false;
};
void PrintTo(const LoadFailureRow& row, std::ostream* os) {
    *os << row.name;
}

class LoadFailures : public testing::TestWithParam<LoadFailureRow> {};

TEST_P(LoadFailures, ThrowTheMessageAndKeepNothing) {
    if (GetParam().rootReadsAnyway && geteuid() == 0) {
        GTEST_SKIP() << "root reads files without read permission";
    }
    const JpegFiles files;
    const QString path = GetParam().make(files);
    TJPEGImage jpeg;
    // The load must throw, and the message is compared as a whole, so a change of wording in the
    // reader needs a change here.
    EXPECT_EQ(errorOf([&] { jpeg.LoadFromFile(path); }), GetParam().message(path));
    // A failed load must leave the object as if nothing had been loaded: empty and with no size,
    // even when the header had been read in part.
    EXPECT_TRUE(jpeg.Empty());
    EXPECT_EQ(jpeg.Width(), 0);
    EXPECT_EQ(jpeg.Height(), 0);
}

QByteArray smallJpeg() {
    return testsupport::encodeJpeg(testsupport::noisePicture(40, 30));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, LoadFailures,
    testing::Values(
        LoadFailureRow{"missing_file", [](const JpegFiles& f) { return f.path("bild5.jpg"); },
                       [](const QString& p) { return cannotOpen(p, systemText(ENOENT)); }},
        LoadFailureRow{"missing_folder",
                       [](const JpegFiles& f) { return f.path("nothere/bild1.jpg"); },
                       [](const QString& p) { return cannotOpen(p, systemText(ENOENT)); }},
        LoadFailureRow{"non_ascii_path_in_utf8",
                       [](const JpegFiles& f) { return f.path(QStringLiteral("Kärtchen_ß.jpg")); },
                       [](const QString& p) { return cannotOpen(p, systemText(ENOENT)); }},
        LoadFailureRow{
            "relative_name_in_full",
            [](const JpegFiles&) { return QStringLiteral("no_such_dir_here/bild2.jpg"); },
            [](const QString& p) {
                // The name is loaded as a relative one, but the message must give the full path,
                // built here from the current folder.
                return cannotOpen(QDir::current().absoluteFilePath(p), systemText(ENOENT));
            }},
        LoadFailureRow{"a_folder",
                       [](const JpegFiles& f) {
                           // A folder with a picture's name exists and can be looked up, so the
                           // failure comes from what it is and the reason is EISDIR.
                           QDir().mkpath(f.path("bild3.jpg"));
                           return f.path("bild3.jpg");
                       },
                       [](const QString& p) { return cannotOpen(p, systemText(EISDIR)); }},
        LoadFailureRow{"no_read_permission",
                       [](const JpegFiles& f) {
                           const QString p = f.write("locked.jpg", smallJpeg());
                           // Only the owner's write bit is left, so opening for reading fails with
                           // EACCES although the file is a good JPEG.
                           QFile::setPermissions(p, QFileDevice::WriteOwner);
                           return p;
                       },
                       [](const QString& p) { return cannotOpen(p, systemText(EACCES)); }, true},
        // Opening a pipe would wait for a writer for ever.
        LoadFailureRow{
            "pipe_without_writer",
            [](const JpegFiles& f) {
                const QString p = f.path("pipe.jpg");
                EXPECT_EQ(mkfifo(QFile::encodeName(p).constData(), 0600), 0);
                return p;
            },
            [](const QString& p) { return cannotOpen(p, QStringLiteral("Not a regular file")); }},
        // Sparse: refused from its size, before anything is read.
        LoadFailureRow{"larger_than_any_picture",
                       [](const JpegFiles& f) {
                           QFile file(f.path("big.jpg"));
                           EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                           // One byte more than 1 GiB. resize() sets the length without writing
                           // data, so the test needs hardly any room on the disk.
                           EXPECT_TRUE(file.resize((qint64{1} << 30) + 1));
                           return f.path("big.jpg");
                       },
                       [](const QString& p) { return cannotOpen(p, systemText(EFBIG)); }},
        LoadFailureRow{"empty_file", [](const JpegFiles& f) { return f.write("empty.jpg", {}); },
                       [](const QString&) { return jpegError(JERR_INPUT_EMPTY); }},
        LoadFailureRow{
            "garbage",
            [](const JpegFiles& f) { return f.write("g.jpg", testsupport::garbage(5000)); },
            [](const QString&) { return jpegError(JERR_NO_SOI); }},
        LoadFailureRow{"a_png_named_jpg",
                       [](const JpegFiles& f) {
                           // The length 8 is the whole PNG signature. It does not begin with the
                           // two bytes FF D8 that start a JPEG, so the file is refused by its
                           // content, whatever its name says.
                           return f.write("png.jpg", QByteArray("\x89PNG\r\n\x1a\n", 8) +
                                                         testsupport::garbage(100));
                       },
                       [](const QString&) { return jpegError(JERR_NO_SOI); }},
        LoadFailureRow{"cut_before_the_frame",
                       [](const JpegFiles& f) {
                           // 0xDB marks a quantisation table, which comes before the frame header.
                           // A file cut there starts as a JPEG but never says how large its
                           // picture is.
                           const QByteArray bytes = smallJpeg();
                           return f.write(
                               "cut.jpg",
                               testsupport::cutShort(bytes, testsupport::findMarker(bytes, 0xDB)));
                       },
                       [](const QString&) { return jpegError(JERR_NO_IMAGE); }},
        LoadFailureRow{"cut_after_the_frame",
                       [](const JpegFiles& f) {
                           // 0xC4 marks a Huffman table, which in these files follows the frame
                           // header. The size is therefore known, but the file ends before a scan
                           // begins, and libjpeg reports that with a different number.
                           const QByteArray bytes = smallJpeg();
                           return f.write(
                               "cut.jpg",
                               testsupport::cutShort(bytes, testsupport::findMarker(bytes, 0xC4)));
                       },
                       [](const QString&) { return jpegError(JERR_SOF_NO_SOS); }},
        LoadFailureRow{"scan_without_component",
                       [](const JpegFiles& f) {
                           return f.write("c.jpg",
                                          testsupport::withBadScanComponent(smallJpeg(), 0));
                       },
                       [](const QString&) { return jpegError(JERR_BAD_COMPONENT_ID); }},
        LoadFailureRow{"width_zero",
                       [](const JpegFiles& f) {
                           // Only the width in the header becomes zero. The rest of the file stays
                           // as encoded, so the claim alone must cause the refusal.
                           return f.write("z.jpg",
                                          testsupport::withClaimedSize(smallJpeg(), 0, 30));
                       },
                       [](const QString&) { return jpegError(JERR_EMPTY_IMAGE); }}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Sizes no one could hold: refused from the header alone, fast and without allocating.

struct HugeRow {
    const char* name;
    int width, height;
    // The message without the path in front; expectedFor() makes the full text from both.
    std::string message;
};
void PrintTo(const HugeRow& row, std::ostream* os) {
    *os << row.name;
}

class HugeDimensions : public testing::TestWithParam<HugeRow> {};

TEST_P(HugeDimensions, AreRefusedAtLoad) {
    const JpegFiles files;
    const QString path = files.write(
        "huge.jpg",
        testsupport::withClaimedSize(testsupport::encodeJpeg(testsupport::noisePicture(8, 8)),
                                     GetParam().width, GetParam().height));
    // The file stays under 1000 bytes, so its own size cannot be the reason for the refusal. Only
    // the width and height in the header are large.
    ASSERT_LT(QFileInfo(path).size(), 1000);
    TJPEGImage jpeg;
    EXPECT_EQ(errorOf([&] { jpeg.LoadFromFile(path); }), expectedFor(path, GetParam().message));
    EXPECT_TRUE(jpeg.Empty());
    EXPECT_TRUE(jpeg.toImage().isNull());
}

// The limit is 16384 x 16384 = 268435456 pixels, and one more row takes it 16384 pixels over.
// 65000 x 65000 is 4225000000, too much for a signed 32-bit number, so a product taken in int
// would go wrong. 65535 x 16 is only 1048560 pixels, but libjpeg takes no side longer than 65500
// and refuses it by itself.
INSTANTIATE_TEST_SUITE_P(
    Claims, HugeDimensions,
    testing::Values(
        HugeRow{"claims_65000_square", 65000, 65000,
                "JPEG picture too large: 65000 x 65000 pixels (the limit is 268435456)"},
        HugeRow{"one_row_over_the_limit", 16384, 16385,
                "JPEG picture too large: 16384 x 16385 pixels (the limit is 268435456)"},
        HugeRow{"beyond_what_libjpeg_takes", 65535, 16, jpegError(JERR_IMAGE_TOO_BIG)}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// A progressive picture holds all its coefficients while it is decoded: one whose header claims
// more than the working memory allows is refused from its header, naming the file, before
// anything is taken; a baseline picture of the same size needs only a few rows.
TEST(WorkingMemoryLimit, AnOutsizedProgressivePictureIsRefusedFromItsHeader) {
    const JpegFiles files;
    // With full chroma the claimed size needs 16384 x 16384 x 3 samples of 2 bytes, which is 1536
    // MiB and above the 1024 MiB allowed. The pixel count is exactly at its own limit, so that
    // check passes and the memory check has to refuse the file.
    const QByteArray small = testsupport::encodeJpeg(testsupport::noisePicture(8, 8),
                                                     {JpegKind::Progressive, Chroma::Full});
    const QString path =
        files.write("progressive.jpg", testsupport::withClaimedSize(small, 16384, 16384));
    TJPEGImage jpeg;
    EXPECT_EQ(errorOf([&] { jpeg.LoadFromFile(path); }),
              path.toStdString() +
                  ": JPEG picture too large to decode in 1024 MiB (16384 x 16384 pixels)");
    EXPECT_TRUE(jpeg.Empty());

    const QString baseline = files.write(
        "baseline.jpg",
        testsupport::withClaimedSize(
            testsupport::encodeJpeg(testsupport::noisePicture(8, 8), {JpegKind::Baseline}), 16384,
            16384));
    EXPECT_LT(loadedJpeg(baseline).WorkingMemory(), qint64{16} << 20);
}

// The working memory the header gives is what libjpeg takes for the coefficients: 2 bytes a
// sample of every component, padded to whole MCUs.
TEST(WorkingMemoryLimit, CountsEveryCoefficientOfAProgressivePicture) {
    const JpegFiles files;
    // Writes the same file name again on each call, so a call must be finished with the file
    // before the next one; the lambda returns just the number.
    const auto claimed = [&](Chroma chroma) {
        return loadedJpeg(files.write("p.jpg",
                                      testsupport::withClaimedSize(
                                          testsupport::encodeJpeg(testsupport::noisePicture(16, 16),
                                                                  {JpegKind::Progressive, chroma}),
                                          4000, 3000)))
            .WorkingMemory();
    };
    // A fixed share of 768000 bytes on top of the coefficients, the same for both kinds of chroma
    // because it depends on the width only.
    const qint64 rows = qint64{4000} * 3 * 64;
    // 4000 and 3000 both divide by 8, so full chroma needs no padding: 72000000 bytes and the
    // rows. With quarter chroma 375 block rows become 376, and each block takes 64 coefficients of
    // 2 bytes, or 128 bytes. That makes 24064000 for luma and 12032000 for both chromas.
    EXPECT_EQ(claimed(Chroma::Full), qint64{4000} * 3000 * 3 * 2 + rows);
    // 4:2:0: 500 x 375 luma blocks padded to 2 x 2 MCUs, 250 x 188 blocks of each chroma.
    EXPECT_EQ(claimed(Chroma::Quarter),
              qint64{500} * 376 * 128 + 2 * qint64{250} * 188 * 128 + rows);
}

TEST(HugeDimensionsLimit, APictureAtTheLimitStillLoadsItsHeader) {
    const JpegFiles files;
    const QString path = files.write(
        "big.jpg", testsupport::withClaimedSize(
                       testsupport::encodeJpeg(testsupport::noisePicture(8, 8)), 16384, 16384));
    // The limit itself is allowed. Only the header is used: the data still belongs to an 8 x 8
    // picture, so the test asks for the size and draws nothing.
    const TJPEGImage jpeg = loadedJpeg(path);
    EXPECT_EQ(jpeg.Width(), 16384);
    EXPECT_EQ(jpeg.Height(), 16384);
}

// --- Damage behind a good header shows only when the picture is drawn.

class DecodeFailures : public testing::TestWithParam<testsupport::DamagedJpeg> {};

TEST_P(DecodeFailures, FailWhenDrawnLeavingWhite) {
    const JpegFiles files;
    const QString path = files.write("d.jpg", GetParam().bytes());
    // This load has to succeed, since the header is good. The damage may show only when drawing
    // decodes the data.
    const TJPEGImage jpeg = loadedJpeg(path);
    const std::string message = expectedFor(path, GetParam().message);
    EXPECT_EQ(jpeg.Width(), GetParam().width);
    EXPECT_EQ(jpeg.Height(), GetParam().height);

    // Four pixels larger each way and drawn at (2, 2), so a border of two black pixels on every
    // side shows if the white spills over.
    QImage target(GetParam().width + 4, GetParam().height + 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    EXPECT_EQ(errorOf([&] { jpeg.Draw(target, 2, 2); }), message);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const bool covered = QRect(2, 2, GetParam().width, GetParam().height).contains(x, y);
            // The picture's whole rectangle must be white, including rows that could have been
            // decoded before the damage. Starting from black shows that the white was really
            // painted.
            ASSERT_EQ(target.pixel(x, y), covered ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
                << x << ", " << y;
        }
    }
    // A damaged picture must not come back as a partial image: toImage() throws the same message
    // as Draw().
    EXPECT_EQ(errorOf([&] { jpeg.toImage(); }), message);
}

INSTANTIATE_TEST_SUITE_P(Damage, DecodeFailures,
                         testing::ValuesIn(testsupport::damagedBehindAGoodHeader()),
                         [](const auto& testRow) { return std::string(testRow.param.name); });

// --- The scan limit: as many as allowed decode, one more is refused.

struct ScanRow {
    const char* name;
    // How many scans the encoder is told to write; the test checks that the file really has that
    // many.
    int scans;
    bool refused;
};
void PrintTo(const ScanRow& row, std::ostream* os) {
    *os << row.name;
}

class ScanLimit : public testing::TestWithParam<ScanRow> {};

TEST_P(ScanLimit, HoldsAtTheLimit) {
    const JpegFiles files;
    JpegOptions options{JpegKind::Progressive, Chroma::Full};
    options.scans = GetParam().scans;
    const QByteArray bytes = testsupport::encodeJpeg(testsupport::noisePicture(24, 16), options);
    // The last argument counts occurrences from zero. 0xDA starts a scan, so finding number scans
    // - 1 but not number scans means that the file has exactly as many as the row says.
    ASSERT_EQ(testsupport::findMarker(bytes, 0xDA, GetParam().scans - 1) >= 0, true);
    ASSERT_EQ(testsupport::findMarker(bytes, 0xDA, GetParam().scans), -1);
    const QString path = files.write("s.jpg", bytes);
    const TJPEGImage jpeg = loadedJpeg(path);

    QImage image(24, 16, QImage::Format_RGB32);
    // The load above succeeded even for too many scans, because the limit applies while the
    // picture is decoded. errorOf() gives an empty string when nothing is thrown.
    const std::string error = errorOf([&] { jpeg.Draw(image, 0, 0); });
    if (GetParam().refused) {
        EXPECT_EQ(error, expectedFor(path, "JPEG picture has too many scans (more than 100)"));
    } else {
        EXPECT_EQ(error, "");
        EXPECT_TRUE(samePixels(image, testsupport::referenceDecode(bytes)));
    }
}

// 100 and 101 stand on the two sides of the limit, so moving it by one in either direction fails a
// row.
INSTANTIATE_TEST_SUITE_P(Counts, ScanLimit,
                         testing::Values(ScanRow{"simple_progression_sized", 10, false},
                                         ScanRow{"exactly_the_limit", 100, false},
                                         ScanRow{"one_over", 101, true},
                                         ScanRow{"far_over", 379, true}),
                         [](const auto& testRow) { return std::string(testRow.param.name); });

// --- The reader holds one picture at a time.

TEST(JpegReload, ANewLoadReplacesTheOldPictureAndAFailedOneLeavesNone) {
    const JpegFiles files;
    const QString first =
        files.write("a.jpg", testsupport::encodeJpeg(testsupport::solidPicture(20, 10, Qt::red)));
    const QString second =
        files.write("b.jpg", testsupport::encodeJpeg(testsupport::solidPicture(7, 9, Qt::blue)));
    TJPEGImage jpeg;
    jpeg.LoadFromFile(first);
    // Loads into an object that still holds the first picture. The sizes differ in both
    // directions, so a width or height left over from it would show.
    jpeg.LoadFromFile(second);
    EXPECT_EQ(jpeg.Width(), 7);
    EXPECT_EQ(jpeg.Height(), 9);
    // The colour is not compared exactly because JPEG loses a little. The first picture was red,
    // with hardly any blue, so a value above 200 can only come from the second one.
    EXPECT_GT(qBlue(jpeg.toImage().pixel(3, 4)), 200);

    // Here the failure meets an object with a picture in it, unlike the failures above, which
    // start from an empty one. The old picture must go and not stay visible behind the error.
    EXPECT_NE(errorOf([&] { jpeg.LoadFromFile(files.path("gone.jpg")); }), "");
    EXPECT_TRUE(jpeg.Empty());
    EXPECT_EQ(jpeg.Width(), 0);
    EXPECT_TRUE(jpeg.toImage().isNull());
}

}  // namespace
