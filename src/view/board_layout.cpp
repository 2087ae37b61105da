// SPDX-License-Identifier: GPL-3.0-or-later
// Board geometry: card size, cell rectangles, score column and the hit test of a press.
#include "view/board_layout.h"

namespace view {

// Works out where cards and score go on a surface and which cells a point falls in. layoutBoard
// fixes the card size once; cell derives each rectangle from it, and hitCells tests those same
// rectangles, so presses match what is laid out.
std::int32_t truncDiv(std::int32_t dividend, std::int32_t divisor) {
    // C++ division already truncates toward zero; named so the layout reads as the rule does.
    return dividend / divisor;
}

bool inrect(std::int32_t X, std::int32_t Y, std::int32_t left, std::int32_t top, std::int32_t right,
            std::int32_t bottom) {
    return left <= X && X <= right && top <= Y && Y <= bottom;
}

std::string playerScoreText(std::int32_t anzaufgedeckt) {
    return "Aufgedecke Paare Sie:" + std::to_string(anzaufgedeckt);
}

std::string computerScoreText(std::int32_t anzaufgedecktcompi) {
    return "Aufgedecke Paare Computer:" + std::to_string(anzaufgedecktcompi);
}

CellRect BoardLayout::cell(std::int32_t x, std::int32_t y) const {
    CellRect r;
    r.left = x * (w + kGap) + kMargin;
    r.top = y * (h + kGap) + kMargin;
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

BoardLayout layoutBoard(std::int32_t surfaceWidth, std::int32_t surfaceHeight, std::int32_t n,
                        std::int32_t scoreWidth, bool fullWindow) {
    BoardLayout l;
    l.n = n > 0 ? n : 0;
    l.scoreWidth = scoreWidth;
    if (l.n > 0) {
        // For 640 x 480, n 4 and scoreWidth 150, w is 455 / 4 = 113 and h is 445 / 4 = 111. The
        // enclosing test keeps n = 0 from dividing.
        l.w = truncDiv(surfaceWidth - scoreWidth - kGap * n - 15, n);
        l.h = truncDiv(surfaceHeight - kGap * n - 15, n);
    }
    // Outside full-window mode cards are square with the smaller side: 111 x 111 above, which puts
    // scoreX at 4 * 116 + 10 = 474.
    if (!fullWindow) {
        if (l.w > l.h) {
            l.w = l.h;
        } else {
            l.h = l.w;
        }
    }
    l.scoreX = l.n * (l.w + kGap) + kMargin;
    return l;
}

std::vector<Cell> hitCells(const BoardLayout& layout, std::int32_t X, std::int32_t Y) {
    std::vector<Cell> hits;
    for (std::int32_t x = 0; x < layout.n; ++x) {
        for (std::int32_t y = 0; y < layout.n; ++y) {
            const CellRect r = layout.cell(x, y);
            if (inrect(X, Y, r.left, r.top, r.right, r.bottom)) {
                hits.push_back({x, y});
            }
        }
    }
    return hits;
}

}  // namespace view
