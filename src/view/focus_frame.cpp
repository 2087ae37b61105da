// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus on the board: a frame in the gap around the focused card.
#include "view/focus_frame.h"

#include <QPainter>

namespace view {

namespace {

// Yellow stands out from the green table and from the cards' black outline and white frame.
const QColor kFocusColour(255, 215, 0);
// One pixel of green stays between the card and the frame, and one toward the next card.
constexpr int kFrameDistance = 1;
constexpr int kFrameWidth = kGap - 2 * kFrameDistance;

}  // namespace

void paintFocusFrame(QImage& board, const BoardLayout& layout, Cell cell) {
    if (board.isNull() || layout.w <= 0 || layout.h <= 0 || cell.x < 0 || cell.y < 0 ||
        cell.x >= layout.n || cell.y >= layout.n) {
        return;
    }
    const CellRect r = layout.cell(cell.x, cell.y);
    // The card covers left..right - 1 and top..bottom - 1.
    const int outerLeft = r.left - kFrameDistance - kFrameWidth;
    const int outerTop = r.top - kFrameDistance - kFrameWidth;
    const int outerWidth = r.right - r.left + 2 * (kFrameDistance + kFrameWidth);
    const int outerHeight = r.bottom - r.top + 2 * (kFrameDistance + kFrameWidth);
    QPainter painter(&board);
    painter.fillRect(outerLeft, outerTop, outerWidth, kFrameWidth, kFocusColour);
    painter.fillRect(outerLeft, outerTop + outerHeight - kFrameWidth, outerWidth, kFrameWidth,
                     kFocusColour);
    painter.fillRect(outerLeft, outerTop, kFrameWidth, outerHeight, kFocusColour);
    painter.fillRect(outerLeft + outerWidth - kFrameWidth, outerTop, kFrameWidth, outerHeight,
                     kFocusColour);
}

}  // namespace view
