// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the board geometry and the hit test of a press.
#include "view/board_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace view {
namespace {

// Pins the board's geometry with plain numbers, without a window. layoutBoard() turns a window
// size, a board size and the width of the score text into card sizes and a score column, and
// hitCells() finds the cells at a point in that layout. truncDiv() and inrect() are the arithmetic
// below them, and their odd cases return further down: negative sizes that round toward zero, and
// cards so small that their rectangles turn inside out or shrink to a line.
TEST(TruncDiv, TruncatesTowardZeroForBothSigns) {
    struct Row {
        std::int32_t a, b, q;
    };
    // Rounding down would differ for negative results that don't come out even: -105 div 8 is
    // -13.125 and has to give -13, not -14. -1 div 8 has to give 0.
    const Row rows[] = {
        {595, 8, 74}, {545, 8, 68}, {-105, 8, -13}, {5, 8, 0}, {-7, 2, -3},
        {7, -2, -3},  {-8, 8, -1},  {-1, 8, 0},     {0, 3, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(truncDiv(r.a, r.b), r.q) << r.a << " div " << r.b;
    }
}

TEST(Inrect, AllFourEdgesBelongToTheRectangle) {
    struct Row {
        const char* name;
        std::int32_t X, Y;
        bool inside;
    };
    // Rectangle left 10, top 20, right 30, bottom 50.
    const Row rows[] = {
        {"top-left corner", 10, 20, true},
        {"bottom-right corner", 30, 50, true},
        {"top-right corner", 30, 20, true},
        {"bottom-left corner", 10, 50, true},
        {"middle", 20, 35, true},
        {"right of right edge", 31, 20, false},
        {"left of left edge", 9, 20, false},
        {"above top edge", 10, 19, false},
        {"below bottom edge", 10, 51, false},
        {"diagonal outside", 31, 51, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(inrect(r.X, r.Y, 10, 20, 30, 50), r.inside) << r.name;
    }
}

// No X can be at least 10 and at most 0. Negative card sizes depend on this, as their right edge
// lies left of their left edge.
TEST(Inrect, InvertedRectangleHoldsNoPoint) {
    for (std::int32_t X = -5; X <= 15; ++X) {
        for (std::int32_t Y = -5; Y <= 15; ++Y) {
            // Inverted both ways, then only in height, then only in width; one bad direction is
            // enough to hold no point.
            EXPECT_FALSE(inrect(X, Y, 10, 10, 0, 0)) << X << "," << Y;
            EXPECT_FALSE(inrect(X, Y, 0, 10, 10, 0)) << X << "," << Y;
            EXPECT_FALSE(inrect(X, Y, 10, 0, 0, 10)) << X << "," << Y;
        }
    }
}

// The width of these texts takes room from the cards, so a blank after the colon would also move
// the layout.
TEST(ScoreTexts, CountFollowsTheColonWithoutBlank) {
    EXPECT_EQ(playerScoreText(0), "Aufgedecke Paare Sie:0");
    EXPECT_EQ(playerScoreText(17), "Aufgedecke Paare Sie:17");
    EXPECT_EQ(computerScoreText(0), "Aufgedecke Paare Computer:0");
    EXPECT_EQ(computerScoreText(10), "Aufgedecke Paare Computer:10");
}

struct LayoutRow {
    const char* name;
    // The input of layoutBoard(), in pixels except for n, the number of cells along a side.
    std::int32_t width, height, n, scoreWidth;
    bool fullWindow;
    // The expected results. With a margin of 10 and gaps of 5, scoreX is n * (w + 5) + 10: for n =
    // 8 and w = 68 that is 594.
    std::int32_t w, h, scoreX;
    CellRect last;  // cell (n - 1, n - 1)
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const LayoutRow& r, std::ostream* os) {
    *os << r.name;
}

class LayoutRule : public ::testing::TestWithParam<LayoutRow> {};

// The first and the last cell together fix the margin and the step from card to card, so the cells
// between need no numbers of their own.
TEST_P(LayoutRule, GivesCardSizeLastCellScoreColumn) {
    const LayoutRow& r = GetParam();
    const BoardLayout l = layoutBoard(r.width, r.height, r.n, r.scoreWidth, r.fullWindow);
    EXPECT_EQ(l.n, r.n);
    EXPECT_EQ(l.w, r.w);
    EXPECT_EQ(l.h, r.h);
    EXPECT_EQ(l.scoreX, r.scoreX);
    EXPECT_EQ(l.cell(r.n - 1, r.n - 1), r.last);
    EXPECT_EQ(l.cell(0, 0), (CellRect{10, 10, 10 + r.w, 10 + r.h}));
}

// The sizes follow from (width - scoreWidth - 15 - 5n) div n and (height - 15 - 5n) div n. For 800
// x 600 and n = 8 that is 595 div 8 = 74 and 545 div 8 = 68. Without the option both sides take
// the smaller value, 68; with it the cards keep 74 x 68.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutRule,
    ::testing::Values(
        LayoutRow{"square_800x600_n8", 800, 600, 8, 150, false, 68, 68, 594, {521, 521, 589, 589}},
        LayoutRow{"full_800x600_n8", 800, 600, 8, 150, true, 74, 68, 642, {563, 521, 637, 589}},
        LayoutRow{
            "square_800x600_n4", 800, 600, 4, 150, false, 141, 141, 594, {448, 448, 589, 589}},
        LayoutRow{"full_800x600_n4", 800, 600, 4, 150, true, 153, 141, 642, {484, 448, 637, 589}},
        LayoutRow{"square_800x600_n6", 800, 600, 6, 150, false, 92, 92, 592, {495, 495, 587, 587}},
        // Too small: -105 div 8 truncates to -13 (not -14), and square mode takes the smaller.
        LayoutRow{
            "square_100x60_negative", 100, 60, 8, 150, false, -13, -13, -54, {-46, -46, -59, -59}},
        LayoutRow{"full_100x60_negative", 100, 60, 8, 150, true, -13, 0, -54, {-46, 45, -59, 45}},
        // Much wider than high: the option widens the cards and keeps their height.
        LayoutRow{
            "square_wide_window", 1600, 400, 4, 150, false, 91, 91, 394, {298, 298, 389, 389}},
        LayoutRow{
            "full_wide_window", 1600, 400, 4, 150, true, 353, 91, 1442, {1084, 298, 1437, 389}}),
    [](const ::testing::TestParamInfo<LayoutRow>& row) { return std::string(row.param.name); });

TEST(LayoutRule, ScoreWidthGrowingByADigitNarrowsTheCards) {
    // The computer's count going from 9 to 10 widens its text by one digit (6 pixels here).
    const BoardLayout fullBefore = layoutBoard(800, 600, 8, 150, true);
    // 800 - 156 - 55 = 589, and 589 div 8 = 73, where 595 gave 74.
    const BoardLayout fullAfter = layoutBoard(800, 600, 8, 156, true);
    EXPECT_EQ(fullBefore.w, 74);
    EXPECT_EQ(fullAfter.w, 73);
    EXPECT_EQ(fullAfter.scoreX, 8 * 78 + 10);

    // In square mode only when the width is what limits the cards.
    const BoardLayout squareBefore = layoutBoard(700, 600, 8, 150, false);
    // Eight pixels are needed to show it here: 495 div 8 is 61, six more pixels of text would
    // leave 489 and still 61, and eight leave 487, which gives 60. The height would allow 68.
    const BoardLayout squareAfter = layoutBoard(700, 600, 8, 158, false);
    EXPECT_EQ(squareBefore.w, 61);
    EXPECT_EQ(squareAfter.w, 60);
    EXPECT_EQ(squareAfter.h, 60);
}

// There is nothing to divide the space by. The score column falls back to the left margin of 10,
// and a press there finds no cell.
TEST(LayoutRule, BoardSizeZeroHasNoCells) {
    const BoardLayout l = layoutBoard(800, 600, 0, 150, false);
    EXPECT_EQ(l.n, 0);
    EXPECT_EQ(l.scoreX, 10);
    EXPECT_TRUE(hitCells(l, 10, 10).empty());
}

class HitTestAllCells : public ::testing::TestWithParam<bool> {};

// Runs with the full-window option off and on. All four edges belong to the card, while one pixel
// further out lies in a gap or in the margin, so no press can find two cells.
TEST_P(HitTestAllCells, CornersHitTheirCellNeighboursMiss) {
    const BoardLayout l = layoutBoard(800, 600, 8, 150, GetParam());
    for (std::int32_t x = 0; x < 8; ++x) {
        for (std::int32_t y = 0; y < 8; ++y) {
            const CellRect r = l.cell(x, y);
            const std::vector<Cell> only{{x, y}};
            EXPECT_EQ(hitCells(l, r.left, r.top), only) << x << "," << y;
            EXPECT_EQ(hitCells(l, r.right, r.bottom), only) << x << "," << y;
            EXPECT_EQ(hitCells(l, r.right, r.top), only) << x << "," << y;
            EXPECT_EQ(hitCells(l, r.left, r.bottom), only) << x << "," << y;
            EXPECT_TRUE(hitCells(l, r.right + 1, r.top).empty()) << x << "," << y;
            EXPECT_TRUE(hitCells(l, r.left - 1, r.top).empty()) << x << "," << y;
            EXPECT_TRUE(hitCells(l, r.left, r.top - 1).empty()) << x << "," << y;
            EXPECT_TRUE(hitCells(l, r.left, r.bottom + 1).empty()) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Options, HitTestAllCells, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& option) {
                             return std::string(option.param ? "full_window" : "square");
                         });

TEST(HitTest, GapBetweenCardsHitsNothing) {
    // Cell (0, 0) spans 10..78, cell (1, 0) starts at 83: 79..82 belong to neither.
    const BoardLayout l = layoutBoard(800, 600, 8, 150, false);
    for (std::int32_t X = 79; X <= 82; ++X) {
        EXPECT_TRUE(hitCells(l, X, 40).empty()) << X;
        EXPECT_TRUE(hitCells(l, 40, X).empty()) << X;
    }
    // 83 is 10 + 68 + 5, the first column of the second card.
    EXPECT_EQ(hitCells(l, 83, 40), (std::vector<Cell>{{1, 0}}));
}

// Each cell's right edge lies left of its left edge, so no point is inside. With the option set
// only the width is negative, and that has to be enough.
TEST(HitTest, NegativeCardSizeHitsNothingAnywhere) {
    for (const bool full : {false, true}) {
        const BoardLayout l = layoutBoard(100, 60, 8, 150, full);
        ASSERT_LT(l.w, 0);
        // The cells lie between -59 and 45 here, so this range covers them all with room on every
        // side.
        for (std::int32_t X = -120; X <= 120; ++X) {
            for (std::int32_t Y = -120; Y <= 120; ++Y) {
                ASSERT_TRUE(hitCells(l, X, Y).empty()) << X << "," << Y << " full " << full;
            }
        }
    }
}

TEST(HitTest, ZeroWidthCardIsHitOnlyOnItsOneColumn) {
    // 205 - 150 - 40 - 15 = 0: w = 0, h = 68 with the option set.
    const BoardLayout l = layoutBoard(205, 600, 8, 150, true);
    ASSERT_EQ(l.w, 0);
    ASSERT_EQ(l.h, 68);
    const CellRect r = l.cell(3, 2);
    // With w = 0 the columns are only the gap apart: 10 + 3 * 5 = 25. The rows keep their 73: 10 +
    // 2 * 73 = 156, down to 224.
    ASSERT_EQ(r.left, 25);
    ASSERT_EQ(r.top, 156);
    const std::vector<Cell> only{{3, 2}};
    EXPECT_EQ(hitCells(l, 25, 156), only);
    EXPECT_EQ(hitCells(l, 25, 190), only);
    EXPECT_EQ(hitCells(l, 25, 224), only);
    EXPECT_TRUE(hitCells(l, 24, 190).empty());
    EXPECT_TRUE(hitCells(l, 26, 190).empty());
    EXPECT_TRUE(hitCells(l, 25, 225).empty());
}

TEST(HitTest, ZeroHeightCardIsHitOnlyOnItsOneRow) {
    // 60 - 40 - 15 = 5: h = 0, w = 74 with the option set.
    const BoardLayout l = layoutBoard(800, 60, 8, 150, true);
    ASSERT_EQ(l.w, 74);
    ASSERT_EQ(l.h, 0);
    const CellRect r = l.cell(2, 3);
    ASSERT_EQ(r.left, 168);
    ASSERT_EQ(r.top, 25);
    const std::vector<Cell> only{{2, 3}};
    EXPECT_EQ(hitCells(l, 168, 25), only);
    EXPECT_EQ(hitCells(l, 200, 25), only);
    EXPECT_EQ(hitCells(l, 242, 25), only);
    EXPECT_TRUE(hitCells(l, 200, 24).empty());
    EXPECT_TRUE(hitCells(l, 200, 26).empty());
    EXPECT_TRUE(hitCells(l, 243, 25).empty());

    // Square mode makes both 0: only the single point (left, top) hits.
    const BoardLayout sq = layoutBoard(800, 60, 8, 150, false);
    ASSERT_EQ(sq.w, 0);
    // Both steps are 5, so cell (3, 3) is the point 10 + 3 * 5 = 25 in both directions.
    EXPECT_EQ(hitCells(sq, 25, 25), (std::vector<Cell>{{3, 3}}));
    EXPECT_TRUE(hitCells(sq, 26, 25).empty());
    EXPECT_TRUE(hitCells(sq, 25, 26).empty());
}

}  // namespace
}  // namespace view
