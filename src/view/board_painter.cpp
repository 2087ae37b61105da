// Paints the board and the score into the off-screen picture that the window then shows.
#include "view/board_painter.h"

#include <QString>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <optional>

#include "toolkit/canvas.h"
#include "view/table_colour.h"

namespace view {

namespace {

const QColor& kGreen = clGreen;
// A card's picture lies inside its outline and a white frame of 2 pixels.
constexpr int kPictureInset = 3;
// Reduced copies of a picture are never smaller than this across.
constexpr int kMinReducedSide = 128;

QString playerText(const game::MemoryGame& state) {
    return QString::fromStdString(playerScoreText(state.anzaufgedeckt));
}

QString computerText(const game::MemoryGame& state) {
    return QString::fromStdString(computerScoreText(state.anzaufgedecktcompi));
}

// The picture index a cell shows: its face when face up (any non-zero aufdeck), else the back;
// nothing for an empty cell.
std::optional<std::int32_t> shownPicture(const game::MemoryGame& state, std::int32_t x,
                                         std::int32_t y) {
    const auto column = static_cast<std::size_t>(x);
    const auto row = static_cast<std::size_t>(y);
    const std::int32_t card = state.level[column][row];
    if (card == 0) {
        return std::nullopt;
    }
    return state.aufdeck[column][row] != 0 ? card : 0;
}

// A pair number outside the picture set has no picture: a white card.
const toolkit::TBitmap* pictureOf(const PictureSet& bilder, std::int32_t index) {
    return index >= 0 && index < game::kPictureCount ? bilder[static_cast<std::size_t>(index)].get()
                                                     : nullptr;
}

}  // namespace

void ScaledPictureCache::Entry::follow(const toolkit::TBitmap* picture) {
    const qint64 key = picture->image().cacheKey();
    if (source != picture || sourceKey != key) {
        *this = Entry{};
        source = picture;
        sourceKey = key;
    }
}

void ScaledPictureCache::Entry::make(int w, int h) {
    const int pictureWidth = w - 2 * kPictureInset;
    const int pictureHeight = h - 2 * kPictureInset;
    const QImage picture =
        toolkit::stretchImage(reducedFor(pictureWidth, pictureHeight), pictureWidth, pictureHeight);
    card = QImage(w, h, QImage::Format_RGB32);
    toolkit::TCanvas canvas(&card);
    canvas.penColor = Qt::black;
    canvas.brushColor = Qt::white;
    canvas.Rectangle(0, 0, w, h);
    canvas.Draw(kPictureInset, kPictureInset, picture);
}

const QImage& ScaledPictureCache::Entry::reducedFor(int w, int h) {
    // With fewer source pixels to a card pixel, photographs would stray by more than two
    // levels from a direct scale, and hard edges and small cards blur visibly.
    const auto enough = [](int side, int target) {
        return side >= 2 * target && side >= kMinReducedSide;
    };
    const QImage* level = &source->image();
    for (std::size_t i = 0;; ++i) {
        if (!enough((level->width() + 1) / 2, w) || !enough((level->height() + 1) / 2, h)) {
            return *level;
        }
        if (i == halvings.size()) {
            QImage half = toolkit::halveImage(*level);
            halvings.push_back(std::move(half));
        }
        level = &halvings[i];
    }
}

ScaledPictureCache::Entry* ScaledPictureCache::entryFor(std::size_t index,
                                                        const toolkit::TBitmap* picture, int w,
                                                        int h) {
    if (index >= entries_.size() || !picture || picture->Empty() || w <= 2 * kPictureInset ||
        h <= 2 * kPictureInset) {
        return nullptr;
    }
    Entry& e = entries_[index];
    e.follow(picture);
    return &e;
}

void ScaledPictureCache::prepare(const std::vector<Need>& needs, int w, int h) {
    std::vector<Entry*> stale;
    for (const Need& need : needs) {
        Entry* e = entryFor(need.index, need.picture, w, h);
        if (e && !e->madeAt(w, h) && std::find(stale.begin(), stale.end(), e) == stale.end()) {
            stale.push_back(e);
        }
    }
    if (!stale.empty()) {
        QtConcurrent::blockingMap(stale, [w, h](Entry* e) { e->make(w, h); });
        scalings_ += static_cast<int>(stale.size());
    }
}

const QImage& ScaledPictureCache::card(std::size_t index, const toolkit::TBitmap* picture, int w,
                                       int h) {
    Entry* e = entryFor(index, picture, w, h);
    if (!e) {
        return none_;
    }
    if (!e->madeAt(w, h)) {
        e->make(w, h);
        ++scalings_;
    }
    return e->card;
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
    if (width > 0 && height > 0) {
        // Not made white first: the green below covers every pixel.
        offscreen.image() = QImage(width, height, QImage::Format_RGB32);
    } else {
        offscreen.SetSize(width, height);
    }
    toolkit::TCanvas canvas(offscreen);

    canvas.penColor = kGreen;
    canvas.brushColor = kGreen;
    canvas.Rectangle(0, 0, width, height);
    canvas.penColor = Qt::black;
    canvas.brushColor = Qt::white;

    const BoardLayout layout = computeBoardLayout(width, height, state, fullWindow);
    if (cache) {
        std::vector<ScaledPictureCache::Need> needs;
        for (std::int32_t x = 0; x < layout.n; ++x) {
            for (std::int32_t y = 0; y < layout.n; ++y) {
                if (const auto index = shownPicture(state, x, y)) {
                    needs.push_back({static_cast<std::size_t>(*index), pictureOf(bilder, *index)});
                }
            }
        }
        cache->prepare(needs, layout.w, layout.h);
    }
    for (std::int32_t x = 0; x < layout.n; ++x) {
        for (std::int32_t y = 0; y < layout.n; ++y) {
            const auto index = shownPicture(state, x, y);
            if (!index) {
                continue;
            }
            const CellRect r = layout.cell(x, y);
            const toolkit::TBitmap* picture = pictureOf(bilder, *index);
            if (cache) {
                const QImage& card =
                    cache->card(static_cast<std::size_t>(*index), picture, layout.w, layout.h);
                if (!card.isNull()) {
                    canvas.Draw(r.left, r.top, card);
                    continue;
                }
            }
            canvas.Rectangle(r.left, r.top, r.right, r.bottom);
            if (!cache) {
                canvas.StretchDraw({r.left + kPictureInset, r.top + kPictureInset,
                                    r.right - kPictureInset, r.bottom - kPictureInset},
                                   picture);
            }
        }
    }

    canvas.textColor = Qt::white;
    canvas.TextOut(layout.scoreX, 10, playerText(state));
    canvas.TextOut(layout.scoreX, 10 + canvas.TextHeight(QStringLiteral(" ")), computerText(state));
}

}  // namespace view
