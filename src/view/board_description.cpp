// SPDX-License-Identifier: GPL-3.0-or-later
// The board as assistive technology reads it: each card's name and state, and the score lines.
#include "view/board_description.h"

namespace view {

// Puts the board into words and rectangles for assistive technology, from the same layout and
// score lines the painter uses. describeBoard calls cardName for each cell, then adds the score
// lines. An empty cell is recognised before its aufdeck value is looked at, so a leftover non-zero
// value there still reads as leer.
QString cardName(const game::GameState& state, const PictureNames& names, Cell cell) {
    const auto x = static_cast<std::size_t>(cell.x);
    const auto y = static_cast<std::size_t>(cell.y);
    const std::int32_t card = state.level[x][y];
    const QString shown = card == 0                  ? QStringLiteral("leer")
                          : state.aufdeck[x][y] != 0 ? spokenPictureName(names, card)
                                                     : QStringLiteral("verdeckt");
    return QStringLiteral("Karte %1, %2: %3").arg(cell.x + 1).arg(cell.y + 1).arg(shown);
}

toolkit::GridDescription describeBoard(const game::GameState& state, const BoardLayout& layout,
                                       const PictureNames& names, const ScoreFont& font,
                                       const PlayerNames& players) {
    toolkit::GridDescription d;
    d.rows = layout.n;
    d.columns = layout.n;
    // Rows are the outer loop, so cells come out in reading order although level is indexed column
    // first.
    for (std::int32_t y = 0; y < layout.n; ++y) {
        for (std::int32_t x = 0; x < layout.n; ++x) {
            const CellRect r = layout.cell(x, y);
            d.cells.push_back(
                {cardName(state, names, {x, y}),
                 QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                 state.level[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] != 0});
        }
    }
    const int lineHeight = font.textHeight(QStringLiteral(" "));
    // Leaves room for the turn mark, as paintBoard does, so each rectangle lies on the drawn text.
    const int left =
        layout.scoreX + (marksTurn(state) ? font.textWidth(QString::fromUtf8(kTurnMark)) : 0);
    int top = 10;
    for (const ScoreLine& line : scoreLines(state, players)) {
        const QString text = QString::fromStdString(line.text);
        // The added words are spoken but not drawn, so the width is measured without them.
        d.lines.push_back({line.atTurn ? text + QStringLiteral(", am Zug") : text,
                           QRect(left, top, font.textWidth(text), font.textHeight(text))});
        top += lineHeight;
    }
    return d;
}

}  // namespace view
