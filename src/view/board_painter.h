// Paints the board and the score into the off-screen picture that the window then shows.
#pragma once

#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/memory_game.h"
#include "toolkit/bitmap.h"
#include "view/board_layout.h"
#include "view/picture_set.h"

namespace view {

// Keeps each picture scaled to the current card picture size, so a repaint at an unchanged
// size scales nothing. Scaling is deterministic, so a kept copy draws exactly what a fresh
// one would. The window owns one for the life of its picture set.
class ScaledPictureCache {
public:
    // Picture `index` scaled to w x h; a null image (draws nothing) for a missing or empty
    // picture, an index outside the set, or a size without area. Valid until the next call
    // for the same index.
    const QImage& scaled(std::size_t index, const toolkit::TBitmap* picture, int w, int h);

    // How many scalings have been done so far.
    int scalings() const { return scalings_; }
    void clear();

private:
    struct Entry {
        const toolkit::TBitmap* source = nullptr;
        qint64 sourceKey = 0;  // changes when the source's pixels do
        int w = 0;
        int h = 0;
        QImage image;
    };
    std::array<Entry, game::kPictureCount> entries_;
    QImage none_;
    int scalings_ = 0;
};

// The layout of the board on a surface of width x height with the score texts measured in the
// score font. Painting and the mouse press both use it, so a press finds the card drawn under
// it. levelsize beyond the board arrays is capped at their size.
BoardLayout computeBoardLayout(std::int32_t width, std::int32_t height,
                               const game::MemoryGame& state, bool fullWindow);

// Draws the whole board into `offscreen`, which is made width x height (no pixels when either
// is 0): green surface, a white card with black outline for every cell holding a card, its face
// when face up (any non-zero aufdeck) else the back, inset 3 pixels; then the two score lines in
// white. With a cache, pictures are scaled once per size; without one, afresh for every card.
void paintBoard(toolkit::TBitmap& offscreen, std::int32_t width, std::int32_t height,
                const game::MemoryGame& state, const PictureSet& bilder, bool fullWindow,
                ScaledPictureCache* cache);

}  // namespace view
