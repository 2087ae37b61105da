// Paints the board and the score into the off-screen picture that the window then shows.
#pragma once

#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/memory_game.h"
#include "toolkit/bitmap.h"
#include "view/board_layout.h"
#include "view/picture_set.h"

namespace view {

// Keeps every card as the last paint drew it: outline, white frame and the picture scaled into
// it, so a repaint at an unchanged card size scales nothing and copies each card whole. The
// window owns one for the life of its picture set.
//
// A new size is scaled from the smallest of the picture and its halvings that is still twice
// the card's picture and 128 pixels across, so a resize costs about the same whatever the
// pictures' resolution. The halvings are made once per picture, when a size first needs them,
// and kept (a third of the picture's memory at most). The result stays close to a direct scale
// of the full picture: photographs within two levels, while hard edges come out a little
// softer, mostly by a few levels and at worst by about a quarter of their contrast. Pictures
// under four times the card's picture, or under 256 pixels, are scaled directly, exactly as
// TCanvas::StretchDraw does.
class ScaledPictureCache {
public:
    // A picture that a paint is about to draw: its place in the set and the bitmap there.
    struct Need {
        std::size_t index;
        const toolkit::TBitmap* picture;
    };

    // Makes every needed card of w x h that is not made yet, several at a time on the
    // processor's cores, so that the calls of card() that follow find them ready.
    void prepare(const std::vector<Need>& needs, int w, int h);

    // The card of w x h showing picture `index`: a black outline, two pixels of white, the
    // picture scaled into the rest. A null image for a missing or empty picture, an index
    // outside the set, or a card with no room for a picture (w or h of 6 or less): such a card
    // is a plain white one. Valid until the next call for the same index.
    const QImage& card(std::size_t index, const toolkit::TBitmap* picture, int w, int h);

    // How many pictures have been scaled to a card size so far.
    int scalings() const { return scalings_; }
    void clear();

private:
    struct Entry {
        const toolkit::TBitmap* source = nullptr;
        qint64 sourceKey = 0;          // changes when the source's pixels do
        std::vector<QImage> halvings;  // halvings[i] is the source halved i + 1 times
        QImage card;

        // Starts afresh when the picture is another one or its pixels have changed.
        void follow(const toolkit::TBitmap* picture);
        bool madeAt(int w, int h) const { return card.width() == w && card.height() == h; }
        // Only touches this entry and reads its source: entries are made side by side.
        void make(int w, int h);
        // The smallest of the source and its halvings to scale to w x h, making the halvings
        // that takes.
        const QImage& reducedFor(int w, int h);
    };
    // The entry of a picture that can be drawn on a card of w x h, else nullptr.
    Entry* entryFor(std::size_t index, const toolkit::TBitmap* picture, int w, int h);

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
// white. With a cache, pictures are scaled once per size, large ones from reduced copies; without
// one, afresh from the full picture for every card.
void paintBoard(toolkit::TBitmap& offscreen, std::int32_t width, std::int32_t height,
                const game::MemoryGame& state, const PictureSet& bilder, bool fullWindow,
                ScaledPictureCache* cache);

}  // namespace view
