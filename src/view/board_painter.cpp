// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the board and the score into the off-screen picture that the window then shows.
#include "view/board_painter.h"

#include <QRect>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

#include "toolkit/drawing/banded_painting.h"
#include "toolkit/drawing/canvas.h"
#include "view/table_colour.h"

namespace view {

namespace {

const QColor& kGreen = clGreen;

std::int32_t markWidth(const game::GameState& state, const ScoreFont& font) {
    return marksTurn(state) ? font.textWidth(QString::fromUtf8(kTurnMark)) : 0;
}

// The picture index a cell shows: its face when face up (any non-zero aufdeck), else the back;
// nothing for an empty cell.
std::optional<std::int32_t> shownPicture(const game::GameState& state, std::int32_t x,
                                         std::int32_t y) {
    const auto column = static_cast<std::size_t>(x);
    const auto row = static_cast<std::size_t>(y);
    const std::int32_t card = state.level[column][row];
    if (card == 0) {
        return std::nullopt;
    }
    return state.aufdeck[column][row] != 0 ? card : 0;
}

}  // namespace

BoardLayout computeBoardLayout(std::int32_t width, std::int32_t height,
                               const game::GameState& state, bool fullWindow, const ScoreFont& font,
                               const PlayerNames& names) {
    std::int32_t widest = 0;
    for (const ScoreLine& line : scoreLines(state, names)) {
        widest = std::max(widest, font.textWidth(QString::fromStdString(line.text)));
    }
    const std::int32_t scoreWidth = markWidth(state, font) + widest;
    const std::int32_t n = std::clamp(state.levelsize, 0, game::kMaxBoard);
    // A frame cannot be smaller than empty; the layout sees the size the frame would report.
    return layoutBoard(std::max(width, 0), std::max(height, 0), n, scoreWidth, fullWindow);
}

void paintBoard(toolkit::TBitmap& frame, std::int32_t width, std::int32_t height, qreal ratio,
                const game::GameState& state, const BoardLayout& layout, CardPictures& pictures,
                const QFont& scoreFont, const PlayerNames& names) {
    // Not made white first: the green and the cards below cover every pixel.
    frame.SetFrameSize(std::max(width, 0), std::max(height, 0), ratio);

    struct ShownCard {
        CellRect cell;
        std::int32_t picture;
        const QImage* card = nullptr;
    };
    std::vector<ShownCard> cards;
    std::vector<std::int32_t> shown;
    for (std::int32_t x = 0; x < layout.n; ++x) {
        for (std::int32_t y = 0; y < layout.n; ++y) {
            if (const auto index = shownPicture(state, x, y)) {
                cards.push_back({layout.cell(x, y), *index});
                shown.push_back(*index);
            }
        }
    }
    // Every card scaled at once, before the bands read them.
    pictures.prepare(shown, layout.w, layout.h, ratio);
    for (ShownCard& c : cards) {
        c.card = &pictures.card(c.picture, layout.w, layout.h, ratio);
    }

    // Green goes only where no card will be: at twice the ratio the frame has four times the
    // pixels. Its bands are painted at the same time.
    QRegion underCards;
    for (const ShownCard& c : cards) {
        if (!c.card->isNull()) {
            underCards += QRect(toolkit::toDevicePixels(c.cell.left, ratio),
                                toolkit::toDevicePixels(c.cell.top, ratio), c.card->width(),
                                c.card->height());
        }
    }
    toolkit::paintInBands(frame, [&cards, underCards](toolkit::TCanvas& band) {
        band.brushColor = kGreen;
        band.FillOutside(underCards);
        band.penColor = Qt::black;
        band.brushColor = Qt::white;
        for (const ShownCard& c : cards) {
            if (!c.card->isNull()) {
                band.Draw(c.cell.left, c.cell.top, *c.card);
            } else {
                // No card of its own (a size of 0 or less): what the rectangle rule draws.
                band.Rectangle(c.cell.left, c.cell.top, c.cell.right, c.cell.bottom);
            }
        }
    });

    toolkit::TCanvas canvas(frame);
    canvas.textColor = Qt::white;
    canvas.Font = scoreFont;
    const std::int32_t lineHeight = canvas.TextHeight(QStringLiteral(" "));
    const QString mark = QString::fromUtf8(kTurnMark);
    const std::int32_t textX = layout.scoreX + (marksTurn(state) ? canvas.TextWidth(mark) : 0);
    std::int32_t y = 10;
    for (const ScoreLine& line : scoreLines(state, names)) {
        if (line.atTurn) {
            canvas.TextOut(layout.scoreX, y, mark);
        }
        canvas.TextOut(textX, y, QString::fromStdString(line.text));
        y += lineHeight;
    }
}

}  // namespace view
