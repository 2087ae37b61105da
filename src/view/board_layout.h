// SPDX-License-Identifier: GPL-3.0-or-later
// Board geometry: card size, cell rectangles, score column and the hit test of a press.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace view {

// Integer division that truncates toward zero, also for a negative dividend. divisor != 0.
std::int32_t truncDiv(std::int32_t dividend, std::int32_t divisor);

// True when left <= X <= right and top <= Y <= bottom: all four edges are inside.
bool inrect(std::int32_t X, std::int32_t Y, std::int32_t left, std::int32_t top, std::int32_t right,
            std::int32_t bottom);

// The two score lines, the count directly after the colon.
std::string playerScoreText(std::int32_t anzaufgedeckt);
std::string computerScoreText(std::int32_t anzaufgedecktcompi);

struct CellRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct Cell {
    std::int32_t x = 0;  // column
    std::int32_t y = 0;  // row
    friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr std::int32_t kMargin = 10;  // left of the first column, above the first row
inline constexpr std::int32_t kGap = 5;      // between cards, and before the score column
// A card's picture lies inside its outline and a white frame of 2 pixels.
inline constexpr std::int32_t kPictureInset = 3;

// One computation of the geometry. w and h are not clamped: on a surface too small for the
// board they come out 0 or negative and everything is computed with them all the same.
struct BoardLayout {
    std::int32_t n = 0;  // cards per side
    std::int32_t w = 0;  // card width
    std::int32_t h = 0;  // card height
    std::int32_t scoreWidth = 0;
    std::int32_t scoreX = 0;  // where both score lines begin

    CellRect cell(std::int32_t x, std::int32_t y) const;
    friend bool operator==(const BoardLayout&, const BoardLayout&) = default;
};

// The layout rule. n <= 0 gives a layout without cells (cards of size 0).
BoardLayout layoutBoard(std::int32_t surfaceWidth, std::int32_t surfaceHeight, std::int32_t n,
                        std::int32_t scoreWidth, bool fullWindow);

// Every cell whose rectangle holds (X, Y), in the order tested: column outer, row inner.
// All cells are tested; while w and h are not negative there is at most one.
std::vector<Cell> hitCells(const BoardLayout& layout, std::int32_t X, std::int32_t Y);

}  // namespace view
