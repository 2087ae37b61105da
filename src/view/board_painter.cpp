// Paints the board and the score into the off-screen picture that the window then shows.
#include "view/board_painter.h"

#include <QString>
#include <algorithm>

#include "toolkit/canvas.h"

namespace view {

namespace {

const QColor kGreen(0, 128, 0);

QString playerText(const game::MemoryGame& state) {
    return QString::fromStdString(playerScoreText(state.anzaufgedeckt));
}

QString computerText(const game::MemoryGame& state) {
    return QString::fromStdString(computerScoreText(state.anzaufgedecktcompi));
}

}  // namespace

const QImage& ScaledPictureCache::scaled(std::size_t index, const toolkit::TBitmap* picture, int w,
                                         int h) {
    if (index >= entries_.size() || !picture || picture->Empty() || w <= 0 || h <= 0) {
        return none_;
    }
    Entry& e = entries_[index];
    const qint64 key = picture->image().cacheKey();
    if (e.source != picture || e.sourceKey != key || e.w != w || e.h != h) {
        e.image = toolkit::stretchImage(picture->image(), w, h);
        e.source = picture;
        e.sourceKey = key;
        e.w = w;
        e.h = h;
        ++scalings_;
    }
    return e.image;
}

void ScaledPictureCache::clear() {
    entries_ = {};
}

BoardLayout computeBoardLayout(std::int32_t width, std::int32_t height,
                               const game::MemoryGame& state, bool fullWindow) {
    const std::int32_t scoreWidth = std::max(toolkit::scoreTextWidth(playerText(state)),
                                             toolkit::scoreTextWidth(computerText(state)));
    const std::int32_t n = std::clamp(state.levelsize, 0, game::kMaxBoard);
    return layoutBoard(width, height, n, scoreWidth, fullWindow);
}

void paintBoard(toolkit::TBitmap& offscreen, std::int32_t width, std::int32_t height,
                const game::MemoryGame& state, const PictureSet& bilder, bool fullWindow,
                ScaledPictureCache* cache) {
    // A bitmap cannot be smaller than empty; the layout sees the size it would report.
    width = std::max(width, 0);
    height = std::max(height, 0);
    offscreen.SetSize(width, height);
    toolkit::TCanvas canvas(offscreen);

    canvas.penColor = kGreen;
    canvas.brushColor = kGreen;
    canvas.Rectangle(0, 0, width, height);
    canvas.penColor = Qt::black;
    canvas.brushColor = Qt::white;

    const BoardLayout layout = computeBoardLayout(width, height, state, fullWindow);
    for (std::int32_t x = 0; x < layout.n; ++x) {
        for (std::int32_t y = 0; y < layout.n; ++y) {
            const std::int32_t card =
                state.level[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (card == 0) {
                continue;
            }
            const CellRect r = layout.cell(x, y);
            canvas.Rectangle(r.left, r.top, r.right, r.bottom);
            const bool faceUp =
                state.aufdeck[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] != 0;
            const std::int32_t index = faceUp ? card : 0;
            // A pair number outside the picture set has no picture: a white card.
            const toolkit::TBitmap* picture = index >= 0 && index < game::kPictureCount
                                                  ? bilder[static_cast<std::size_t>(index)].get()
                                                  : nullptr;
            const toolkit::TRect inner{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
            if (cache) {
                // The checks of StretchDraw happen in the cache: a null image draws nothing.
                canvas.Draw(inner.Left, inner.Top,
                            cache->scaled(static_cast<std::size_t>(index), picture,
                                          inner.Right - inner.Left, inner.Bottom - inner.Top));
            } else {
                canvas.StretchDraw(inner, picture);
            }
        }
    }

    canvas.textColor = Qt::white;
    canvas.TextOut(layout.scoreX, 10, playerText(state));
    canvas.TextOut(layout.scoreX, 10 + canvas.TextHeight(QStringLiteral(" ")), computerText(state));
}

}  // namespace view
