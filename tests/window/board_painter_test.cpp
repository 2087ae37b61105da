// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel tests of the painted board: cards, pictures, empty cells, score lines and the cache.
#include "view/board_painter.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "support/qt_app.h"
#include "toolkit/drawing/canvas.h"
#include "view/score_font.h"

namespace view {
namespace {

const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBack = qRgb(0, 0, 255);

QRgb faceColour(int p) {
    return qRgb(200, 4 * p, 100);
}

std::unique_ptr<toolkit::TBitmap> solid(QRgb colour, int side = 100) {
    auto b = std::make_unique<toolkit::TBitmap>();
    b->SetSize(side, side);
    b->image().fill(colour);
    return b;
}

// A picture whose scaled copies differ from size to size.
std::unique_ptr<toolkit::TBitmap> patterned(int p) {
    auto b = std::make_unique<toolkit::TBitmap>();
    b->SetSize(97, 97);
    for (int y = 0; y < 97; ++y) {
        for (int x = 0; x < 97; ++x) {
            b->image().setPixel(x, y,
                                qRgb((x * 37 + p * 11) % 256, (y * 53) % 256, (x * y + p) % 256));
        }
    }
    return b;
}

// The score font at the resolution the pixel tests are worked out for. Made once the application
// is: before it, the system's font family is not known yet.
ScoreFont standardFont() {
    testsupport::ensureQtApp();
    return ScoreFont(96);
}

QRgb at(const toolkit::TBitmap& b, int x, int y) {
    return b.image().pixel(x, y) | 0xff000000u;
}

class BoardPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureQtApp();
        game.levelsize = 8;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                game.level[x][y] = (x * 8 + y) / 2 + 1;
            }
        }
        set()[0] = solid(kBack);
        for (int p = 1; p < game::kPictureCount; ++p) {
            set()[p] = solid(faceColour(p));
        }
    }

    PictureSet& set() { return pictures.set(); }

    BoardLayout layout(int w = 800, int h = 600, bool full = false) const {
        return computeBoardLayout(w, h, game, full, font);
    }
    // Paints as the window does: the layout for the surface, then the board in it.
    void paintInto(toolkit::TBitmap& frame, int w, int h, qreal ratio, bool full) {
        paintBoard(frame, w, h, ratio, game, layout(w, h, full), pictures, font.font());
    }
    toolkit::TBitmap paint(int w = 800, int h = 600, bool full = false, qreal ratio = 1) {
        toolkit::TBitmap out;
        paintInto(out, w, h, ratio, full);
        return out;
    }

    // The board as the drawing rules give it, each picture scaled afresh into its card: what
    // every paint must show at a ratio of 1, however its cards were kept.
    toolkit::TBitmap direct(int w = 800, int h = 600, bool full = false) {
        toolkit::TBitmap out;
        out.SetSize(w, h);
        toolkit::TCanvas c(out);
        c.penColor = c.brushColor = QColor(kGreen);
        c.Rectangle(0, 0, w, h);
        c.penColor = Qt::black;
        c.brushColor = Qt::white;
        const BoardLayout l = layout(w, h, full);
        for (int x = 0; x < l.n; ++x) {
            for (int y = 0; y < l.n; ++y) {
                if (game.level[x][y] == 0) {
                    continue;
                }
                const CellRect r = l.cell(x, y);
                c.Rectangle(r.left, r.top, r.right, r.bottom);
                const int index = game.aufdeck[x][y] != 0 ? game.level[x][y] : 0;
                c.StretchDraw({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3},
                              set()[static_cast<std::size_t>(index)].get());
            }
        }
        c.textColor = Qt::white;
        c.Font = font.font();
        c.TextOut(l.scoreX, 10, playerLine());
        c.TextOut(l.scoreX, 10 + c.TextHeight(QStringLiteral(" ")), computerLine());
        return out;
    }

    // True when every pixel of the region is `colour`.
    static bool all(const toolkit::TBitmap& b, int left, int top, int right, int bottom,
                    QRgb colour) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (at(b, x, y) != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    QString playerLine() const {
        return QStringLiteral("Aufgedecke Paare Sie:") + QString::number(game.anzaufgedeckt);
    }
    QString computerLine() const {
        return QStringLiteral("Aufgedecke Paare Computer:") +
               QString::number(game.anzaufgedecktcompi);
    }

    game::GameState game;
    CardPictures pictures;
    const ScoreFont font = standardFont();
};

TEST_F(BoardPainterTest, LayoutOfTheStandardBoardIsTheOneThePixelTestsAssume) {
    const BoardLayout l = layout(800, 600, false);
    ASSERT_LE(l.scoreWidth, 201) << "the score font is wider than the pixel tests allow";
    EXPECT_EQ(l.w, 68);
    EXPECT_EQ(l.h, 68);
    EXPECT_EQ(l.scoreX, 594);
    EXPECT_EQ(l.scoreWidth, std::max(font.textWidth(playerLine()), font.textWidth(computerLine())));
}

TEST_F(BoardPainterTest, EveryCardHasOutlineTwoPixelFrameAndInsetPicture) {
    const toolkit::TBitmap b = paint();
    ASSERT_EQ(b.Width(), 800);
    ASSERT_EQ(b.Height(), 600);
    EXPECT_EQ(at(b, 0, 0), kGreen);
    EXPECT_EQ(at(b, 799, 599), kGreen);
    for (int cx = 0; cx < 8; ++cx) {
        for (int cy = 0; cy < 8; ++cy) {
            const int left = cx * 73 + 10, top = cy * 73 + 10;
            const int right = left + 68, bottom = top + 68;
            SCOPED_TRACE(testing::Message() << "cell " << cx << "," << cy);
            // Across the middle row, then down the middle column.
            const int my = top + 30, mx = left + 30;
            const struct {
                int offset;  // from left (or top)
                QRgb colour;
            } profile[] = {{-1, kGreen}, {0, kBlack},  {1, kWhite},  {2, kWhite},
                           {3, kBack},   {64, kBack},  {65, kWhite}, {66, kWhite},
                           {67, kBlack}, {68, kGreen}, {69, kGreen}};
            for (const auto& p : profile) {
                EXPECT_EQ(at(b, left + p.offset, my), p.colour) << "x offset " << p.offset;
                EXPECT_EQ(at(b, mx, top + p.offset), p.colour) << "y offset " << p.offset;
            }
            EXPECT_TRUE(all(b, left + 3, top + 3, right - 3, bottom - 3, kBack));
            EXPECT_EQ(at(b, left, top), kBlack);
            EXPECT_EQ(at(b, right - 1, bottom - 1), kBlack);
            EXPECT_EQ(at(b, right, bottom), kGreen);
        }
    }
    // The picture of cell (0, 0) covers 13 to 74.
    EXPECT_TRUE(all(b, 13, 13, 75, 75, kBack));
    // Between the cards, four columns of green.
    EXPECT_TRUE(all(b, 79, 10, 83, 589, kGreen));
}

TEST_F(BoardPainterTest, AnyNonZeroAufdeckShowsTheFace) {
    const struct {
        const char* name;
        std::int32_t aufdeck;
        bool face;
    } rows[] = {{"one", 1, true}, {"seven", 7, true}, {"minus_one", -1, true}, {"zero", 0, false}};
    for (const auto& row : rows) {
        game.aufdeck = {};
        game.aufdeck[2][5] = row.aufdeck;
        const toolkit::TBitmap b = paint();
        const int left = 2 * 73 + 10, top = 5 * 73 + 10;
        const QRgb expected = row.face ? faceColour(game.level[2][5]) : kBack;
        EXPECT_TRUE(all(b, left + 3, top + 3, left + 65, top + 65, expected)) << row.name;
        EXPECT_EQ(at(b, left + 30, top + 2), kWhite) << row.name;
        // The neighbours still show their backs.
        EXPECT_EQ(at(b, left + 30 + 73, top + 30), kBack) << row.name;
    }
}

TEST_F(BoardPainterTest, EmptyCellShowsGreenEvenWhenFaceUp) {
    game.level[3][4] = 0;
    game.aufdeck[3][4] = 1;
    game.level[6][1] = 0;
    const toolkit::TBitmap b = paint();
    const int left = 3 * 73 + 10, top = 4 * 73 + 10;
    EXPECT_TRUE(all(b, left - 4, top - 4, left + 73, top + 73, kGreen));
    EXPECT_TRUE(all(b, 6 * 73 + 10, 1 * 73 + 10, 6 * 73 + 78, 1 * 73 + 78, kGreen));
    EXPECT_EQ(at(b, left + 30 + 73, top + 30), kBack);
}

TEST_F(BoardPainterTest, MissingOrEmptyPictureLeavesAWhiteCard) {
    const struct {
        const char* name;
        int index;
        bool empty;  // an empty bitmap instead of none at all
    } rows[] = {{"missing_back", 0, false},
                {"empty_back", 0, true},
                {"missing_face", 10, false},
                {"empty_face", 10, true}};
    for (const auto& row : rows) {
        SetUp();
        set()[row.index] = row.empty ? std::make_unique<toolkit::TBitmap>() : nullptr;
        // Cell (2, 2) holds pair 10 (cells (2,2) and (2,3)); show its face.
        game.aufdeck[2][2] = 1;
        const toolkit::TBitmap b = paint();
        const int faceCell = 2 * 73 + 10, backCell = 10;
        const int brokenCell = row.index == 0 ? backCell : faceCell;
        EXPECT_TRUE(
            all(b, brokenCell + 1, brokenCell + 1, brokenCell + 67, brokenCell + 67, kWhite))
            << row.name;
        EXPECT_EQ(at(b, brokenCell, brokenCell), kBlack) << row.name;
        EXPECT_EQ(at(b, brokenCell + 67, brokenCell + 67), kBlack) << row.name;
        const int goodCell = row.index == 0 ? faceCell : backCell;
        EXPECT_NE(at(b, goodCell + 30, goodCell + 30), kWhite) << row.name;
    }
}

TEST_F(BoardPainterTest, PictureRectangleWithoutAreaLeavesTheCardWhite) {
    // With the option, h = (H - 55) div 8: the card height alone shrinks.
    const struct {
        const char* name;
        int height;
        int h;
        int pictureRows;
    } rows[] = {{"seven_high_one_row_of_picture", 111, 7, 1},
                {"six_high_no_area", 103, 6, 0},
                {"five_high_inverted", 95, 5, 0},
                {"one_high_inverted", 63, 1, 0}};
    for (const auto& row : rows) {
        const BoardLayout l = layout(800, row.height, true);
        ASSERT_EQ(l.h, row.h) << row.name;
        ASSERT_GT(l.w, 10) << row.name;
        const toolkit::TBitmap b = paint(800, row.height, true);
        const int x = 10 + l.w / 2;
        int backRows = 0;
        for (int y = 10; y < 10 + row.h; ++y) {
            const QRgb p = at(b, x, y);
            if (y == 10 || y == 10 + row.h - 1) {
                EXPECT_EQ(p, kBlack) << row.name << " y " << y;
            } else {
                EXPECT_TRUE(p == kWhite || p == kBack) << row.name << " y " << y;
                backRows += p == kBack;
            }
        }
        EXPECT_EQ(backRows, row.pictureRows) << row.name;
        EXPECT_EQ(at(b, x, 10 + row.h), kGreen) << row.name;
    }
}

TEST_F(BoardPainterTest, FullWindowCardsFillTheWidth) {
    const BoardLayout l = layout(800, 600, true);
    ASSERT_EQ(l.h, 68);
    ASSERT_GT(l.w, 68);
    const toolkit::TBitmap b = paint(800, 600, true);
    EXPECT_TRUE(all(b, 13, 13, 10 + l.w - 3, 75, kBack));
    EXPECT_EQ(at(b, 10 + l.w - 3, 40), kWhite);
    EXPECT_EQ(at(b, 10 + l.w - 1, 40), kBlack);
    EXPECT_EQ(at(b, 10 + l.w, 40), kGreen);
    EXPECT_EQ(at(b, 40, 78), kGreen);
}

// What the two score lines alone draw on a green surface of the board's size.
toolkit::TBitmap scoreOnly(int w, int h, int x, const QString& first, const QString& second) {
    toolkit::TBitmap b;
    b.SetSize(w, h);
    b.image().fill(kGreen);
    toolkit::TCanvas c(b);
    c.textColor = Qt::white;
    const ScoreFont font = standardFont();
    c.Font = font.font();
    c.TextOut(x, 10, first);
    c.TextOut(x, 10 + font.textHeight(QStringLiteral(" ")), second);
    return b;
}

TEST_F(BoardPainterTest, ScoreLinesStandAtTheScoreColumnInWhite) {
    game.anzaufgedeckt = 3;
    game.anzaufgedecktcompi = 12;
    const toolkit::TBitmap b = paint();
    const int lineHeight = font.textHeight(QStringLiteral(" "));
    // The gap after the last column stays green: nothing of the text lies left of 594.
    EXPECT_TRUE(all(b, 589, 0, 594, 600, kGreen));
    // Exactly the two lines, with the counts directly after the colons, at (594, 10) and one
    // blank's height lower.
    const toolkit::TBitmap want = scoreOnly(800, 600, 594, QStringLiteral("Aufgedecke Paare Sie:3"),
                                            QStringLiteral("Aufgedecke Paare Computer:12"));
    EXPECT_EQ(b.image().copy(589, 0, 211, 600), want.image().copy(589, 0, 211, 600));
    const toolkit::TBitmap swapped =
        scoreOnly(800, 600, 594, QStringLiteral("Aufgedecke Paare Sie:12"),
                  QStringLiteral("Aufgedecke Paare Computer:3"));
    EXPECT_NE(b.image().copy(589, 0, 211, 600), swapped.image().copy(589, 0, 211, 600));

    // White text on the green: bright pixels in both lines, every pixel a blend of the two.
    int bright[2] = {0, 0};
    for (int y = 0; y < 600; ++y) {
        for (int x = 594; x < 800; ++x) {
            const QRgb p = at(b, x, y);
            EXPECT_EQ(qRed(p), qBlue(p)) << x << "," << y;
            EXPECT_GE(qGreen(p), 128) << x << "," << y;
            if (qRed(p) >= 240) {
                ASSERT_GE(y, 10);
                ASSERT_LT(y, 10 + 2 * lineHeight);
                ++bright[y < 10 + lineHeight ? 0 : 1];
            }
        }
    }
    EXPECT_GT(bright[0], 10);
    EXPECT_GT(bright[1], 10);
}

TEST_F(BoardPainterTest, BoardWithoutCardsIsGreenWithTheScoreLines) {
    game.level = {};
    game.aufdeck[0][0] = 1;
    game.anzaufgedeckt = 20;
    game.anzaufgedecktcompi = 12;
    const toolkit::TBitmap b = paint();
    const BoardLayout l = layout(800, 600, false);
    const toolkit::TBitmap want = scoreOnly(800, 600, l.scoreX, playerLine(), computerLine());
    EXPECT_EQ(b.image(), want.image());
    EXPECT_FALSE(all(b, l.scoreX, 10, 800, 40, kGreen));
}

TEST_F(BoardPainterTest, SurfacesWithoutPixelsOrTooSmallPaintWithoutFailing) {
    const struct {
        int w, h;
    } rows[] = {{0, 600}, {800, 0}, {0, 0}, {-3, 20}, {1, 1}, {20, 20}, {100, 60}};
    for (const auto& row : rows) {
        for (const bool full : {false, true}) {
            toolkit::TBitmap b;
            EXPECT_NO_THROW(paintInto(b, row.w, row.h, 1, full));
            EXPECT_NO_THROW(paintInto(b, row.w, row.h, 2, full));
            EXPECT_NO_THROW(paintInto(b, row.w, row.h, 1, full));
            if (row.w <= 0 || row.h <= 0) {
                EXPECT_TRUE(b.Empty()) << row.w << "x" << row.h;
            } else {
                EXPECT_EQ(b.Width(), row.w);
                EXPECT_EQ(b.Height(), row.h);
            }
        }
    }
}

TEST_F(BoardPainterTest, StretchedPicturesAreAveragedNotSampled) {
    // A one-pixel checker as the back: on a card it must come out mid grey, never black/white.
    auto checker = std::make_unique<toolkit::TBitmap>();
    checker->SetSize(200, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            checker->image().setPixel(x, y, (x + y) % 2 ? kWhite : kBlack);
        }
    }
    set()[0] = std::move(checker);
    const toolkit::TBitmap b = paint();
    // 200 / 62 source pixels per card pixel: each one averages a little more of one colour,
    // never all of one, and together they keep the half-and-half mean.
    long sum = 0;
    for (int y = 13; y < 75; ++y) {
        for (int x = 13; x < 75; ++x) {
            ASSERT_GT(qRed(at(b, x, y)), 64) << x << "," << y;
            ASSERT_LT(qRed(at(b, x, y)), 192) << x << "," << y;
            sum += qRed(at(b, x, y));
        }
    }
    EXPECT_NEAR(static_cast<double>(sum) / (62 * 62), 127.5, 2.0);
}

TEST_F(BoardPainterTest, CardsAreScaledOncePerSizeAndPaintTheSameAsDirectScaling) {
    for (int p = 0; p < game::kPictureCount; ++p) {
        set()[p] = patterned(p);
    }
    const auto scalings = [this] { return pictures.cache().scalings(); };
    // All backs: one picture to scale, not 64.
    EXPECT_EQ(paint(800, 600).image(), direct(800, 600).image());
    EXPECT_EQ(scalings(), 1);
    EXPECT_EQ(paint(800, 600).image(), direct(800, 600).image());
    EXPECT_EQ(scalings(), 1);

    // All faces: 32 more, each once although every face is on two cards.
    for (auto& column : game.aufdeck) {
        column.fill(1);
    }
    EXPECT_EQ(paint(800, 600).image(), direct(800, 600).image());
    EXPECT_EQ(scalings(), 33);
    EXPECT_EQ(paint(800, 600).image(), direct(800, 600).image());
    EXPECT_EQ(scalings(), 33);

    // A resize that keeps the card size rescales nothing.
    EXPECT_EQ(paint(810, 601).image(), direct(810, 601).image());
    EXPECT_EQ(scalings(), 33);

    // A new card size scales the 32 faces anew, and the result is what direct scaling draws.
    EXPECT_EQ(paint(700, 500).image(), direct(700, 500).image());
    EXPECT_EQ(scalings(), 65);
    EXPECT_EQ(paint(800, 600, true).image(), direct(800, 600, true).image());
    EXPECT_EQ(scalings(), 97);

    // A picture replaced in the set is not drawn from the old copy.
    set()[5] = solid(qRgb(1, 2, 3));
    const toolkit::TBitmap b = paint(800, 600, true);
    EXPECT_EQ(b.image(), direct(800, 600, true).image());
    EXPECT_EQ(scalings(), 98);

    // Another ratio at the same logical size is another size of card.
    paint(800, 600, true, 2);
    EXPECT_EQ(scalings(), 130);
}

TEST_F(BoardPainterTest, TheFrameIsReusedWhileSizeAndRatioHold) {
    toolkit::TBitmap frame;
    paintInto(frame, 800, 600, 1, false);
    const uchar* pixels = frame.image().constBits();
    game.aufdeck[0][0] = 1;
    paintInto(frame, 800, 600, 1, false);
    EXPECT_EQ(frame.image().constBits(), pixels) << "a repaint at the same size made a new frame";
    EXPECT_EQ(frame.image(), paint(800, 600).image()) << "the reused frame shows the new state";

    paintInto(frame, 800, 600, 2, false);
    EXPECT_EQ(frame.image().size(), QSize(1600, 1200));
    EXPECT_EQ(frame.image().devicePixelRatio(), 2);
    paintInto(frame, 640, 480, 2, false);
    EXPECT_EQ(frame.image().size(), QSize(1280, 960));
}

// --- Device pixel ratios: the layout stays logical, every card is a block of whole device
// pixels, and nothing between or inside the cards is blended.

const qreal kRatios[] = {1, 1.25, 1.5, 2, 3};

int device(int logical, qreal ratio) {
    return toolkit::toDevicePixels(logical, ratio);
}

TEST_F(BoardPainterTest, AtEveryRatioCardsAreWholeDevicePixelsWithoutSeamsOrBlur) {
    game.aufdeck[3][3] = 1;
    for (const qreal ratio : kRatios) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        const toolkit::TBitmap b = paint(800, 600, false, ratio);
        ASSERT_EQ(b.image().size(), QSize(device(800, ratio), device(600, ratio)));
        EXPECT_EQ(b.image().devicePixelRatio(), ratio);
        const BoardLayout l = layout(800, 600, false);
        ASSERT_EQ(l.w, 68);
        const int card = device(68, ratio);
        const int pen = device(1, ratio);
        const int inset = device(3, ratio);
        // Along the middle row of the first card row, and down the middle column of the first
        // card column: green, outline, white, picture, white, outline, green, card after card.
        for (const bool across : {true, false}) {
            std::vector<QRgb> want(static_cast<std::size_t>(device(589, ratio)) + 8, kGreen);
            for (int i = 0; i < 8; ++i) {
                const int start = device(10 + 73 * i, ratio);
                for (int d = 0; d < card; ++d) {
                    const bool outline = d < pen || d >= card - pen;
                    const bool frame = d < inset || d >= card - inset;
                    // Row 0 and column 0 show backs only.
                    want[static_cast<std::size_t>(start + d)] = outline ? kBlack
                                                                : frame ? kWhite
                                                                        : kBack;
                }
            }
            const int middle = device(10, ratio) + card / 2;
            for (std::size_t t = 0; t < want.size(); ++t) {
                const int p = static_cast<int>(t);
                const QRgb got = across ? at(b, p, middle) : at(b, middle, p);
                ASSERT_EQ(got, want[t]) << (across ? "x " : "y ") << p;
            }
        }
        // Each card, and the whole board around it, holds nothing but the four colours: no
        // seam of mixed colour where picture, frame, outline and green meet.
        const QRgb face = faceColour(game.level[3][3]);
        for (int y = 0; y < device(600, ratio); ++y) {
            for (int x = 0; x < device(589, ratio); ++x) {
                const QRgb p = at(b, x, y);
                ASSERT_TRUE(p == kGreen || p == kBlack || p == kWhite || p == kBack || p == face)
                    << x << "," << y;
            }
        }
        // The face-up card (3, 3) shows its face over the whole picture area.
        const int left = device(10 + 3 * 73, ratio);
        EXPECT_TRUE(
            all(b, left + inset, left + inset, left + card - inset, left + card - inset, face));
        EXPECT_EQ(at(b, left + inset - 1, left + card / 2), kWhite);
    }
}

TEST_F(BoardPainterTest, APictureGetsTheDevicePixelsOfTheRatio) {
    // A fine pattern, small enough to be scaled directly: at every ratio the card shows it
    // scaled to the card's device pixels, not to its logical ones and then enlarged.
    set()[0] = std::make_unique<toolkit::TBitmap>();
    set()[0]->image() = QImage(250, 250, QImage::Format_RGB32);
    for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 250; ++x) {
            set()[0]->image().setPixel(x, y, qRgb((x * 97 + y * 31) % 256, (x * y) % 256, 90));
        }
    }
    for (const qreal ratio : kRatios) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        const toolkit::TBitmap b = paint(800, 600, false, ratio);
        const int side = device(68, ratio) - 2 * device(3, ratio);
        const int corner = device(10, ratio) + device(3, ratio);
        const QImage shown = b.image().copy(corner, corner, side, side);
        EXPECT_EQ(shown, toolkit::stretchImage(set()[0]->image(), side, side));
    }
}

TEST_F(BoardPainterTest, ScoreLinesAreRenderedAtTheRatioInTheLogicalPlace) {
    game.anzaufgedeckt = 3;
    const toolkit::TBitmap one = paint(800, 600, false, 1);
    const toolkit::TBitmap two = paint(800, 600, false, 2);
    const int lineHeight = font.textHeight(QStringLiteral(" "));
    // Text within the same logical box, and more than doubled pixels of the text at 1.
    int blocks = 0, doubled = 0;
    for (int y = 0; y < 1200; y += 2) {
        for (int x = 2 * 594; x < 1600; x += 2) {
            const QRgb p = at(two, x, y);
            if (p != kGreen) {
                ASSERT_GE(y, 20) << x;
                ASSERT_LT(y, 2 * (10 + 2 * lineHeight)) << x;
            }
            const bool uniform =
                p == at(two, x + 1, y) && p == at(two, x, y + 1) && p == at(two, x + 1, y + 1);
            if (p != kGreen || !uniform) {
                ++blocks;
                doubled += uniform && p == at(one, x / 2, y / 2);
            }
        }
    }
    ASSERT_GT(blocks, 100);
    EXPECT_LT(doubled * 2, blocks) << "the text at ratio 2 is the text at 1 doubled";
}

}  // namespace
}  // namespace view
