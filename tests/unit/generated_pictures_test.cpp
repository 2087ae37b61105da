// SPDX-License-Identifier: GPL-3.0-or-later
// The generated card pictures, logo, glyph and icons: present beside the program and fit for play.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QStringList>

#include "toolkit/jpeg/jpeg_image.h"
#include "view/picture_set.h"

namespace {

// Tests and pictures share the build directory, so the pictures sit beside this executable.
QString besideMe(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return QString::fromStdString((dir / name).string());
}

QString cardFile(int i) {
    return besideMe("bild" + std::to_string(i) + ".jpg");
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int word(const QByteArray& data, qsizetype at) {
    return (static_cast<std::uint8_t>(data[at]) << 8) | static_cast<std::uint8_t>(data[at + 1]);
}

constexpr int kPictures = 33;

TEST(GeneratedPicturesTest, Are33SquareJpegsTogetherUnderThreeMegabytes) {
    qint64 total = 0;
    for (int i = 0; i < kPictures; ++i) {
        const QByteArray data = fileBytes(cardFile(i));
        ASSERT_FALSE(data.isEmpty()) << qPrintable(cardFile(i));
        total += data.size();
        QImage image;
        ASSERT_TRUE(image.loadFromData(data, "JPEG")) << "bild" << i;
        EXPECT_EQ(image.width(), image.height()) << "bild" << i;
        EXPECT_GE(image.width(), 400) << "bild" << i;
    }
    EXPECT_LT(total, 3 * 1024 * 1024);
}

constexpr int kSmallSide = 40;

// A picture as a player without colour vision sees it on a small card.
std::vector<int> greyAtCardSize(const QImage& picture) {
    const QImage small =
        picture.convertToFormat(QImage::Format_Grayscale8)
            .scaled(kSmallSide, kSmallSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<int> grey;
    for (int y = 0; y < kSmallSide; ++y) {
        const uchar* row = small.constScanLine(y);
        grey.insert(grey.end(), row, row + kSmallSide);
    }
    return grey;
}

// Where the grey changes: outlines and patterns, which a mere change of colour leaves in place.
std::vector<int> edges(const std::vector<int>& grey) {
    const auto at = [&](int x, int y) {
        return grey[static_cast<std::size_t>(std::clamp(y, 0, kSmallSide - 1) * kSmallSide +
                                             std::clamp(x, 0, kSmallSide - 1))];
    };
    std::vector<int> out;
    for (int y = 0; y < kSmallSide; ++y) {
        for (int x = 0; x < kSmallSide; ++x) {
            out.push_back(std::abs(at(x + 1, y) - at(x - 1, y)) +
                          std::abs(at(x, y + 1) - at(x, y - 1)));
        }
    }
    return out;
}

double meanDifference(const std::vector<int>& a, const std::vector<int>& b) {
    long sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return static_cast<double>(sum) / static_cast<double>(a.size());
}

// Faces must differ in shape and pattern, not in colour alone: a face merely recoloured stays
// below 20 in edges, while our two most alike faces are above 35.
TEST(GeneratedPicturesTest, NoTwoAreAlikeOnSmallCardsInGrey) {
    constexpr double kLeastGreyDifference = 15.0;
    constexpr double kLeastEdgeDifference = 25.0;
    std::vector<std::vector<int>> grey;
    std::vector<std::vector<int>> outline;
    for (int i = 0; i < kPictures; ++i) {
        const QImage picture(cardFile(i), "JPEG");
        ASSERT_FALSE(picture.isNull()) << "bild" << i;
        grey.push_back(greyAtCardSize(picture));
        outline.push_back(edges(grey.back()));
    }
    for (int a = 0; a < kPictures; ++a) {
        for (int b = a + 1; b < kPictures; ++b) {
            const auto ua = static_cast<std::size_t>(a);
            const auto ub = static_cast<std::size_t>(b);
            EXPECT_GT(meanDifference(grey[ua], grey[ub]), kLeastGreyDifference)
                << "bild" << a << " and bild" << b;
            EXPECT_GT(meanDifference(outline[ua], outline[ub]), kLeastEdgeDifference)
                << "bild" << a << " and bild" << b;
        }
    }
}

TEST(GeneratedPicturesTest, LogoIsProgressiveJfifAt75DotsPerInch) {
    const QByteArray data = fileBytes(besideMe("generated/logo.jpg"));
    ASSERT_GT(data.size(), 20);
    ASSERT_EQ(word(data, 0), 0xFFD8);
    // APP0: marker, length, "JFIF\0", version 1.01, unit 1 (dots per inch), 75 x 75.
    ASSERT_EQ(word(data, 2), 0xFFE0);
    EXPECT_EQ(data.mid(6, 5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(word(data, 11), 0x0101);
    EXPECT_EQ(data[13], 1);
    EXPECT_EQ(word(data, 14), 75);
    EXPECT_EQ(word(data, 16), 75);

    // Walk the header segments up to the first scan to find the frame.
    qsizetype at = 2;
    int frame = 0;
    while (at + 4 <= data.size() && frame == 0) {
        const int marker = word(data, at);
        ASSERT_EQ(marker & 0xFF00, 0xFF00) << "at " << at;
        ASSERT_NE(marker, 0xFFDA) << "scan before any frame";
        if (marker >= 0xFFC0 && marker <= 0xFFC3) {
            frame = marker;
            ASSERT_LE(at + 12, data.size());
            EXPECT_EQ(word(data, at + 5), 322);  // height
            EXPECT_EQ(word(data, at + 7), 306);  // width
            EXPECT_EQ(data[at + 9], 3);          // colour components
        }
        at += 2 + word(data, at + 2);
    }
    EXPECT_EQ(frame, 0xFFC2);
}

// Each picture names itself in its comment, in German, for players who cannot see it.
TEST(GeneratedPicturesTest, EachPictureCarriesItsGermanName) {
    const struct {
        int index;
        const char* name;
    } known[] = {{0, "Rückseite"}, {1, "Herz"}, {14, "Schlüssel"}, {32, "Saturn"}};
    for (const auto& k : known) {
        toolkit::TJPEGImage jpeg;
        jpeg.LoadFromFile(cardFile(k.index));
        EXPECT_EQ(QString::fromUtf8(jpeg.Comment()), QString::fromUtf8(k.name));
    }
    view::PictureSet bilder;
    view::loadPictures(besideMe(""), bilder, view::kMinHeldSide);
    QStringList names;
    for (const auto& picture : bilder) {
        ASSERT_TRUE(picture);
        names << view::pictureName(*picture);
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), kPictures);
    EXPECT_FALSE(names.contains(QString()));
}

// Our pictures are held whole on every screen, so their cards stay exactly as they were.
TEST(GeneratedPicturesTest, AreHeldPixelForPixelOnEveryScreen) {
    view::PictureSet full;
    view::loadPictures(besideMe(""), full);
    const struct {
        int width, height;
        double ratio;
    } screens[] = {{640, 480, 1.0},    {800, 600, 1.0},   {1280, 1024, 1.0}, {1920, 1080, 1.0},
                   {1920, 1080, 1.25}, {1920, 1080, 2.0}, {3840, 2160, 1.5}, {1080, 1920, 3.0}};
    for (const auto& screen : screens) {
        view::PictureSet held;
        view::loadPictures(
            besideMe(""), held,
            view::cardPictureBound(QSize(screen.width, screen.height), screen.ratio));
        for (int i = 0; i < kPictures; ++i) {
            const auto at = static_cast<std::size_t>(i);
            ASSERT_TRUE(held[at] && full[at]);
            EXPECT_EQ(held[at]->image(), full[at]->image())
                << "bild" << i << " on " << screen.width << " x " << screen.height << " at "
                << screen.ratio;
        }
    }
}

struct PngCase {
    const char* file;
    int width;
    int height;
};

TEST(GeneratedPicturesTest, GlyphAndIconsHaveTheirSizes) {
    const PngCase cases[] = {
        {"generated/globe.png", 32, 16},
        {"generated/icons/duomira-256.png", 256, 256},
        {"generated/icons/duomira-128.png", 128, 128},
        {"generated/icons/duomira-64.png", 64, 64},
        {"generated/icons/duomira-48.png", 48, 48},
        {"generated/icons/duomira-32.png", 32, 32},
        {"generated/icons/duomira-16.png", 16, 16},
    };
    for (const PngCase& c : cases) {
        const QImage image(besideMe(c.file), "PNG");
        ASSERT_FALSE(image.isNull()) << c.file;
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.file;
    }
}

// The second globe is the disabled one: grey only, and not the same picture as the first.
TEST(GeneratedPicturesTest, GlobeGlyphHasANormalAndAGreyedHalf) {
    const QImage glyph(besideMe("generated/globe.png"), "PNG");
    ASSERT_EQ(glyph.size(), QSize(32, 16));
    bool colourful = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor normal = glyph.pixelColor(x, y);
            const QColor greyed = glyph.pixelColor(x + 16, y);
            colourful = colourful || (normal.alpha() > 0 && normal.blue() > normal.red() + 40);
            EXPECT_EQ(greyed.alpha(), normal.alpha()) << x << "," << y;
            if (greyed.alpha() > 0) {
                EXPECT_EQ(greyed.red(), greyed.green()) << x << "," << y;
                EXPECT_EQ(greyed.green(), greyed.blue()) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(colourful);
}

}  // namespace
