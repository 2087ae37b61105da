// Tests of the JPEG reader: header, decoding, the centred square and each way a file can fail.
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
#include <QTemporaryDir>

#include <jerror.h>
#include <jpeglib.h>

#include "support/jpeg_fixtures.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_encoder.h"

namespace {

using testsupport::Chroma;
using testsupport::JpegKind;
using testsupport::JpegOptions;
using toolkit::TJPEGImage;

std::string jpegError(int code) {
    return "JPEG error #" + std::to_string(code);
}

QString systemText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

std::string cannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString();
}

// libjpeg's own errors stand alone; our refusals name the file first.
std::string expectedFor(const QString& path, const std::string& message) {
    return message.rfind("JPEG error #", 0) == 0 ? message : path.toStdString() + ": " + message;
}

// The message of the exception that f throws, "" when it throws none.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const toolkit::Exception& e) {
        return e.what();
    }
    return "";
}

// actual(x, y) must equal expected(x + dx, y + dy) for every pixel of actual.
testing::AssertionResult samePixels(const QImage& actual, const QImage& expected, int dx = 0,
                                    int dy = 0) {
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x + dx, y + dy);
            if (a != e) {
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << a << ", expected "
                       << e << " from (" << std::dec << x + dx << ", " << y + dy << ")";
            }
        }
    }
    return testing::AssertionSuccess();
}

bool near(int a, int b, int tolerance) {
    return std::abs(a - b) <= tolerance;
}

// The middle of each quarter of a 64 x 48 testsupport::quartersPicture has its colour (its grey
// for a greyscale file) within tolerance.
testing::AssertionResult quartersWhereTheyWere(const QImage& image, bool grey, int tolerance) {
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {{16, 12, qRgb(255, 0, 0)},
                  {48, 12, qRgb(0, 255, 0)},
                  {16, 36, qRgb(0, 0, 255)},
                  {48, 36, qRgb(255, 255, 255)}};
    for (const auto& probe : probes) {
        const QRgb got = image.pixel(probe.x, probe.y);
        const int r = grey ? qGray(probe.colour) : qRed(probe.colour);
        const int g = grey ? qGray(probe.colour) : qGreen(probe.colour);
        const int b = grey ? qGray(probe.colour) : qBlue(probe.colour);
        if (!near(qRed(got), r, tolerance) || !near(qGreen(got), g, tolerance) ||
            !near(qBlue(got), b, tolerance)) {
            return testing::AssertionFailure()
                   << "at (" << probe.x << ", " << probe.y << ") got " << std::hex << got;
        }
    }
    return testing::AssertionSuccess();
}

class JpegFiles {
public:
    JpegFiles() { EXPECT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        testsupport::writeFile(path(name), bytes);
        return path(name);
    }

private:
    QTemporaryDir dir_;
};

TJPEGImage loaded(const QString& path) {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(path);
    return jpeg;
}

// --- Decoding: colours, channel order, orientation, greyscale, progressive.

struct KindRow {
    const char* name;
    JpegOptions options;
};
void PrintTo(const KindRow& row, std::ostream* os) {
    *os << row.name;
}

class DecodeKinds : public testing::TestWithParam<KindRow> {};

TEST_P(DecodeKinds, GivesTheColoursWhereTheyWereAndMatchesAPlainDecode) {
    const JpegFiles files;
    const QByteArray bytes =
        testsupport::encodeJpeg(testsupport::quartersPicture(64, 48), GetParam().options);
    const TJPEGImage jpeg = loaded(files.write("q.jpg", bytes));
    ASSERT_EQ(jpeg.Width(), 64);
    ASSERT_EQ(jpeg.Height(), 48);

    const QImage image = jpeg.toImage();
    ASSERT_EQ(image.size(), QSize(64, 48));
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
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
    ASSERT_GE(testsupport::findMarker(bytes, 0xEE), 0) << "no Adobe marker";
    const QImage image = loaded(files.write("cmyk.jpg", bytes)).toImage();
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_TRUE(quartersWhereTheyWere(image, false, 10));
    EXPECT_EQ(qAlpha(image.pixel(40, 30)), 255);
    // A reduced, cut square takes the same way.
    TJPEGImage reduced = loaded(files.path("cmyk.jpg"));
    reduced.SetScale(4);
    toolkit::TBitmap square;
    reduced.drawCenteredSquareInto(square);
    ASSERT_EQ(square.Width(), 24);
    const QRgb topRight = square.image().pixel(20, 4);
    EXPECT_TRUE(near(qRed(topRight), 0, 10) && near(qGreen(topRight), 255, 10) &&
                near(qBlue(topRight), 0, 10))
        << std::hex << topRight;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintColours, testing::Values(JpegKind::Cmyk, JpegKind::Ycck),
                         [](const auto& kind) {
                             return std::string(kind.param == JpegKind::Cmyk ? "cmyk" : "ycck");
                         });

// --- The comment segment travels with the picture.

TEST(JpegComment, IsReadWithTheHeaderAndEmptyWithoutOne) {
    const JpegFiles files;
    const QImage picture = testsupport::noisePicture(16, 8);
    toolkit::JpegEncoding named;
    named.comment = QStringLiteral("Schlüssel").toUtf8();
    const QString withName = files.write("named.jpg", toolkit::encodeJpeg(picture, named));
    const QString without = files.write("plain.jpg", toolkit::encodeJpeg(picture));

    EXPECT_EQ(QString::fromUtf8(loaded(withName).Comment()), QStringLiteral("Schlüssel"));
    EXPECT_TRUE(loaded(without).Comment().isEmpty());
    // The comment does not disturb the picture.
    EXPECT_TRUE(samePixels(loaded(withName).toImage(), loaded(without).toImage()));
}

// --- The centred square: side, and exactly which rows or columns are kept.

struct CropRow {
    const char* name;
    int width, height;
    JpegOptions options;
    int side, firstColumn, firstRow;
    int eighths = 8;  // the scale, in eighths, at which the square is cut
};
void PrintTo(const CropRow& row, std::ostream* os) {
    *os << row.name;
}

class CenteredSquare : public testing::TestWithParam<CropRow> {};

TEST_P(CenteredSquare, KeepsTheMiddleRowsOrColumnsPixelForPixel) {
    const CropRow& row = GetParam();
    const JpegFiles files;
    const QByteArray bytes =
        testsupport::encodeJpeg(testsupport::noisePicture(row.width, row.height), row.options);
    TJPEGImage jpeg = loaded(files.write("p.jpg", bytes));
    jpeg.SetScale(row.eighths);

    toolkit::TBitmap square;
    jpeg.drawCenteredSquareInto(square);

    ASSERT_EQ(square.Width(), row.side);
    ASSERT_EQ(square.Height(), row.side);
    EXPECT_TRUE(samePixels(square.image(), testsupport::referenceDecode(bytes, row.eighths),
                           row.firstColumn, row.firstRow));
}

// Offsets aligned to 16 (640 x 480, 512 x 480) start the kept part at a block-row boundary,
// where a cut that ignored upsampling context would show.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CenteredSquare,
    testing::Values(
        CropRow{"tall_300x401_cuts_50_top_51_bottom", 300, 401, {}, 300, 0, 50},
        // Reduced: the scaled sides are rounded up, and the same rule cuts the reduced picture.
        CropRow{"tall_300x401_at_half_is_150x201_cut_25_top", 300, 401, {}, 150, 0, 25, 4},
        CropRow{"wide_640x480_at_quarter_keeps_columns_20_to_139", 640, 480, {}, 120, 20, 0, 2},
        CropRow{"wide_odd_33x20_at_three_eighths_is_13x8", 33, 20, {}, 8, 2, 0, 3},
        CropRow{"tall_17x50_422_at_five_eighths_is_11x32",
                17,
                50,
                {JpegKind::Baseline, Chroma::Half},
                11,
                0,
                10,
                5},
        CropRow{
            "wide_512x480_progressive_at_eighth", 512, 480, {JpegKind::Progressive}, 60, 2, 0, 1},
        CropRow{"one_pixel_at_eighth_stays_one_pixel", 1, 1, {}, 1, 0, 0, 1},
        CropRow{"wide_640x480_keeps_columns_80_to_559", 640, 480, {}, 480, 80, 0},
        CropRow{"square_is_whole", 64, 64, {}, 64, 0, 0}, CropRow{"one_pixel", 1, 1, {}, 1, 0, 0},
        CropRow{"tall_2x3_cuts_nothing_at_top", 2, 3, {}, 2, 0, 0},
        CropRow{"wide_odd_33x20", 33, 20, {JpegKind::Baseline, Chroma::Full}, 20, 6, 0},
        CropRow{"tall_odd_17x50_422", 17, 50, {JpegKind::Baseline, Chroma::Half}, 17, 0, 16},
        CropRow{"wide_very_1000x8", 1000, 8, {}, 8, 496, 0},
        CropRow{"wide_512x480_progressive", 512, 480, {JpegKind::Progressive}, 480, 16, 0},
        CropRow{"tall_300x401_progressive_444",
                300,
                401,
                {JpegKind::Progressive, Chroma::Full},
                300,
                0,
                50},
        CropRow{"tall_100x231_greyscale", 100, 231, {JpegKind::Greyscale}, 100, 0, 65},
        CropRow{"wide_640x480_greyscale", 640, 480, {JpegKind::Greyscale}, 480, 80, 0},
        CropRow{"wide_200x57_422", 200, 57, {JpegKind::Baseline, Chroma::Half}, 57, 71, 0}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Drawing at any place: clipped to the target, the rest of it untouched.

struct PlaceRow {
    const char* name;
    int left, top;
};
void PrintTo(const PlaceRow& row, std::ostream* os) {
    *os << row.name;
}

class DrawPlacement : public testing::TestWithParam<PlaceRow> {};

TEST_P(DrawPlacement, CopiesTheOverlapAndLeavesTheRestAlone) {
    const JpegFiles files;
    const QByteArray bytes = testsupport::encodeJpeg(testsupport::noisePicture(40, 30));
    const TJPEGImage jpeg = loaded(files.write("p.jpg", bytes));
    const QImage reference = testsupport::referenceDecode(bytes);
    constexpr QRgb kBackground = 0xff123456;
    QImage target(50, 20, QImage::Format_RGB32);
    target.fill(kBackground);

    jpeg.Draw(target, GetParam().left, GetParam().top);

    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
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
    std::function<std::string(const QString& path)> message;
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
    EXPECT_EQ(errorOf([&] { jpeg.LoadFromFile(path); }), GetParam().message(path));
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
        LoadFailureRow{"non_ascii_path_comes_back_as_utf8",
                       [](const JpegFiles& f) { return f.path(QStringLiteral("Kärtchen_ß.jpg")); },
                       [](const QString& p) { return cannotOpen(p, systemText(ENOENT)); }},
        LoadFailureRow{
            "relative_name_is_reported_in_full",
            [](const JpegFiles&) { return QStringLiteral("no_such_dir_here/bild2.jpg"); },
            [](const QString& p) {
                return cannotOpen(QDir::current().absoluteFilePath(p), systemText(ENOENT));
            }},
        LoadFailureRow{"a_folder",
                       [](const JpegFiles& f) {
                           QDir().mkpath(f.path("bild3.jpg"));
                           return f.path("bild3.jpg");
                       },
                       [](const QString& p) { return cannotOpen(p, systemText(EISDIR)); }},
        LoadFailureRow{"no_read_permission",
                       [](const JpegFiles& f) {
                           const QString p = f.write("locked.jpg", smallJpeg());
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
                           return f.write("png.jpg", QByteArray("\x89PNG\r\n\x1a\n", 8) +
                                                         testsupport::garbage(100));
                       },
                       [](const QString&) { return jpegError(JERR_NO_SOI); }},
        LoadFailureRow{"cut_before_the_frame",
                       [](const JpegFiles& f) {
                           const QByteArray bytes = smallJpeg();
                           return f.write(
                               "cut.jpg",
                               testsupport::cutShort(bytes, testsupport::findMarker(bytes, 0xDB)));
                       },
                       [](const QString&) { return jpegError(JERR_NO_IMAGE); }},
        LoadFailureRow{"cut_between_frame_and_scan",
                       [](const JpegFiles& f) {
                           const QByteArray bytes = smallJpeg();
                           return f.write(
                               "cut.jpg",
                               testsupport::cutShort(bytes, testsupport::findMarker(bytes, 0xC4)));
                       },
                       [](const QString&) { return jpegError(JERR_SOF_NO_SOS); }},
        LoadFailureRow{"scan_names_a_missing_component",
                       [](const JpegFiles& f) {
                           return f.write("c.jpg",
                                          testsupport::withBadScanComponent(smallJpeg(), 0));
                       },
                       [](const QString&) { return jpegError(JERR_BAD_COMPONENT_ID); }},
        LoadFailureRow{"width_zero",
                       [](const JpegFiles& f) {
                           return f.write("z.jpg",
                                          testsupport::withClaimedSize(smallJpeg(), 0, 30));
                       },
                       [](const QString&) { return jpegError(JERR_EMPTY_IMAGE); }}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Sizes no one could hold: refused from the header alone, fast and without allocating.

struct HugeRow {
    const char* name;
    int width, height;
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
    ASSERT_LT(QFileInfo(path).size(), 1000);
    TJPEGImage jpeg;
    EXPECT_EQ(errorOf([&] { jpeg.LoadFromFile(path); }), expectedFor(path, GetParam().message));
    EXPECT_TRUE(jpeg.Empty());
    toolkit::TBitmap square;
    EXPECT_NO_THROW(jpeg.drawCenteredSquareInto(square));
    EXPECT_TRUE(square.Empty());
}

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
// more than the working memory allows is refused when drawn, naming the file, not half-drawn.
TEST(WorkingMemoryLimit, AnOutsizedProgressivePictureIsRefusedWhenDrawn) {
    const JpegFiles files;
    const QString path = files.write(
        "progressive.jpg",
        testsupport::withClaimedSize(
            testsupport::encodeJpeg(testsupport::noisePicture(8, 8), {JpegKind::Progressive}),
            12000, 12000));
    TJPEGImage jpeg = loaded(path);
    jpeg.SetScale(1);
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::black);
    EXPECT_EQ(errorOf([&] { jpeg.Draw(target, 0, 0); }),
              path.toStdString() +
                  ": JPEG picture too large to decode in 128 MiB (12000 x 12000 pixels)");
    EXPECT_EQ(target.pixel(3, 3), qRgb(255, 255, 255)) << "the failed area is not white";
}

TEST(HugeDimensionsLimit, APictureAtTheLimitStillLoadsItsHeader) {
    const JpegFiles files;
    const QString path = files.write(
        "big.jpg", testsupport::withClaimedSize(
                       testsupport::encodeJpeg(testsupport::noisePicture(8, 8)), 16384, 16384));
    const TJPEGImage jpeg = loaded(path);
    EXPECT_EQ(jpeg.Width(), 16384);
    EXPECT_EQ(jpeg.Height(), 16384);
}

// --- Damage behind a good header shows only when the picture is drawn.

struct DecodeFailureRow {
    const char* name;
    std::function<QByteArray()> bytes;
    int width, height;
    std::string message;
};
void PrintTo(const DecodeFailureRow& row, std::ostream* os) {
    *os << row.name;
}

class DecodeFailures : public testing::TestWithParam<DecodeFailureRow> {};

TEST_P(DecodeFailures, LoadTheHeaderThenFailWhenDrawnLeavingAWhiteSquare) {
    const JpegFiles files;
    const QString path = files.write("d.jpg", GetParam().bytes());
    const TJPEGImage jpeg = loaded(path);
    const std::string message = expectedFor(path, GetParam().message);
    EXPECT_EQ(jpeg.Width(), GetParam().width);
    EXPECT_EQ(jpeg.Height(), GetParam().height);

    toolkit::TBitmap square;
    EXPECT_EQ(errorOf([&] { jpeg.drawCenteredSquareInto(square); }), message);
    const int side = std::min(GetParam().width, GetParam().height);
    ASSERT_EQ(square.Width(), side);
    ASSERT_EQ(square.Height(), side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            ASSERT_EQ(square.image().pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
        }
    }
    EXPECT_EQ(errorOf([&] { jpeg.toImage(); }), message);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DecodeFailures,
    testing::Values(
        DecodeFailureRow{"scan_uses_undefined_huffman_table",
                         [] {
                             return testsupport::withUndefinedHuffmanTable(
                                 testsupport::encodeJpeg(testsupport::noisePicture(48, 40)));
                         },
                         48, 40, jpegError(JERR_NO_HUFF_TABLE)},
        DecodeFailureRow{"greyscale_scan_uses_undefined_huffman_table",
                         [] {
                             return testsupport::withUndefinedHuffmanTable(testsupport::encodeJpeg(
                                 testsupport::noisePicture(30, 50), {JpegKind::Greyscale}));
                         },
                         30, 50, jpegError(JERR_NO_HUFF_TABLE)},
        DecodeFailureRow{"frame_uses_undefined_quant_table",
                         [] {
                             return testsupport::withUndefinedQuantTable(
                                 testsupport::encodeJpeg(testsupport::noisePicture(48, 40)));
                         },
                         48, 40, jpegError(JERR_NO_QUANT_TABLE)},
        DecodeFailureRow{"later_progressive_scan_names_missing_component",
                         [] {
                             return testsupport::withBadScanComponent(
                                 testsupport::encodeJpeg(testsupport::noisePicture(64, 33),
                                                         {JpegKind::Progressive}),
                                 3);
                         },
                         64, 33, jpegError(JERR_BAD_COMPONENT_ID)},
        // Found only after the last row: the rows below the square are decoded all the same.
        DecodeFailureRow{"second_frame_header_after_the_picture_data",
                         [] {
                             return testsupport::withSecondFrameHeader(
                                 testsupport::encodeJpeg(testsupport::noisePicture(40, 64)));
                         },
                         40, 64, jpegError(JERR_SOF_DUPLICATE)},
        DecodeFailureRow{"progressive_with_200_scans",
                         [] {
                             JpegOptions options{JpegKind::Progressive, Chroma::Full};
                             options.scans = 200;
                             return testsupport::encodeJpeg(testsupport::noisePicture(40, 40),
                                                            options);
                         },
                         40, 40, "JPEG picture has too many scans (more than 100)"}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

// --- The scan limit: as many as allowed decode, one more is refused.

struct ScanRow {
    const char* name;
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
    ASSERT_EQ(testsupport::findMarker(bytes, 0xDA, GetParam().scans - 1) >= 0, true);
    ASSERT_EQ(testsupport::findMarker(bytes, 0xDA, GetParam().scans), -1);
    const QString path = files.write("s.jpg", bytes);
    const TJPEGImage jpeg = loaded(path);

    QImage image(24, 16, QImage::Format_RGB32);
    const std::string error = errorOf([&] { jpeg.Draw(image, 0, 0); });
    if (GetParam().refused) {
        EXPECT_EQ(error, expectedFor(path, "JPEG picture has too many scans (more than 100)"));
    } else {
        EXPECT_EQ(error, "");
        EXPECT_TRUE(samePixels(image, testsupport::referenceDecode(bytes)));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ScanLimit,
                         testing::Values(ScanRow{"simple_progression_sized", 10, false},
                                         ScanRow{"exactly_the_limit", 100, false},
                                         ScanRow{"one_over", 101, true},
                                         ScanRow{"far_over", 379, true}),
                         [](const auto& testRow) { return std::string(testRow.param.name); });

// --- Damage that libjpeg only warns about: the picture is used as decoded.

struct WarningRow {
    const char* name;
    std::function<QByteArray(const QByteArray& intact)> damage;
    JpegOptions options;
    int intactRows;  // rows at the top that must still match the undamaged picture
};
void PrintTo(const WarningRow& row, std::ostream* os) {
    *os << row.name;
}

class WarningsOnly : public testing::TestWithParam<WarningRow> {};

TEST_P(WarningsOnly, LoadAndDrawWithoutError) {
    const JpegFiles files;
    const QByteArray intact =
        testsupport::encodeJpeg(testsupport::noisePicture(64, 80), GetParam().options);
    const TJPEGImage jpeg = loaded(files.write("w.jpg", GetParam().damage(intact)));
    ASSERT_EQ(jpeg.Width(), 64);
    ASSERT_EQ(jpeg.Height(), 80);

    toolkit::TBitmap square;
    EXPECT_NO_THROW(jpeg.drawCenteredSquareInto(square));
    ASSERT_EQ(square.Width(), 64);
    const QImage reference = testsupport::referenceDecode(intact);
    EXPECT_TRUE(samePixels(square.image().copy(0, 0, 64, GetParam().intactRows), reference, 0, 8));
}

QByteArray cutInData(const QByteArray& intact) {
    return testsupport::cutShort(intact, intact.size() * 6 / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, WarningsOnly,
    testing::Values(WarningRow{"cut_short_in_the_picture_data", cutInData, {}, 16},
                    WarningRow{"cut_short_greyscale", cutInData, {JpegKind::Greyscale}, 16},
                    WarningRow{"cut_short_progressive", cutInData, {JpegKind::Progressive}, 0},
                    WarningRow{
                        "cut_just_before_the_end_marker",
                        [](const QByteArray& b) { return testsupport::cutShort(b, b.size() - 2); },
                        {},
                        64},
                    WarningRow{"bytes_changed_in_the_picture_data",
                               [](const QByteArray& b) {
                                   QByteArray damaged = b;
                                   for (qsizetype i = b.size() * 3 / 4; i < b.size() * 3 / 4 + 40;
                                        ++i) {
                                       if (damaged[i] != '\xff' && damaged[i - 1] != '\xff' &&
                                           damaged[i] != '\x00') {
                                           damaged[i] = static_cast<char>(damaged[i] ^ 0x2a);
                                       }
                                   }
                                   return damaged;
                               },
                               {},
                               16},
                    WarningRow{"garbage_after_the_end",
                               [](const QByteArray& b) { return b + testsupport::garbage(300); },
                               {},
                               64}),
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
    jpeg.LoadFromFile(second);
    EXPECT_EQ(jpeg.Width(), 7);
    EXPECT_EQ(jpeg.Height(), 9);
    EXPECT_GT(qBlue(jpeg.toImage().pixel(3, 4)), 200);

    EXPECT_NE(errorOf([&] { jpeg.LoadFromFile(files.path("gone.jpg")); }), "");
    EXPECT_TRUE(jpeg.Empty());
    EXPECT_EQ(jpeg.Width(), 0);
    EXPECT_TRUE(jpeg.toImage().isNull());
}

}  // namespace
