// SPDX-License-Identifier: GPL-3.0-or-later
// The card pictures and their copies scaled to the cards on the screen, owned together.
#pragma once

#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/game_state.h"
#include "toolkit/drawing/bitmap.h"
#include "view/picture_set.h"

namespace view {

class DealPhotos;

// Keeps every card as the last paint drew it: outline, white frame and the picture scaled into
// it, at the device pixel ratio of the screen, so a repaint at an unchanged card size scales
// nothing and copies each card whole.
//
// Card sizes are logical (w x h); a card is made of toDevicePixels(w) x toDevicePixels(h) device
// pixels with an outline of toDevicePixels(1) and the picture inset by toDevicePixels(3), so every
// card of a board is the same block of whole pixels and the outline and frame keep their logical
// widths. At a ratio of 1 that is the card TCanvas::Rectangle and StretchDraw draw.
//
// A new size is scaled from the smallest of the picture and its halvings that is still twice the
// card's picture and 128 pixels across, so a resize costs about the same whatever the pictures'
// resolution. Only the halving the current size is scaled from is kept (a quarter of the
// picture's memory at most, and none when the picture is scaled directly): a window dragged in
// small steps scales from it again, and a larger card makes it afresh. The result stays close to
// a direct scale of the full picture: photographs within two levels, while hard edges come out a
// little softer, mostly by a few levels and at worst by about a quarter of their contrast.
// Pictures under four times the card's picture, or under 256 pixels, are scaled directly,
// exactly as TCanvas::StretchDraw does.
class ScaledPictureCache {
public:
    // A picture that a paint is about to draw: its place in the set and the bitmap there.
    struct Need {
        std::size_t index;
        const toolkit::TBitmap* picture;
    };

    // Makes every needed card of w x h that is not made yet, several at a time on the
    // processor's cores, so that the calls of card() that follow find them ready.
    void prepare(const std::vector<Need>& needs, int w, int h, qreal ratio = 1);

    // The card of w x h at the ratio showing picture `index`: a black outline, two pixels of
    // white, the picture scaled into the rest. A null image for a missing or empty picture, an
    // index outside the set, or a card with no room for a picture (w or h of 6 or less at a
    // ratio of 1): such a card is a plain white one. Valid until the next call for the same
    // index.
    const QImage& card(std::size_t index, const toolkit::TBitmap* picture, int w, int h,
                       qreal ratio = 1);

    // How many pictures have been scaled to a card size so far.
    int scalings() const { return scalings_; }
    // The bytes of the reduced copies kept now.
    qint64 reducedBytes() const;
    void clear();

private:
    struct Entry {
        const toolkit::TBitmap* source = nullptr;
        qint64 sourceKey = 0;  // changes when the source's pixels do
        QImage reduced;        // the source halved `reducedLevel` times; null at level 0
        int reducedLevel = 0;
        QImage card;

        // Starts afresh when the picture is another one or its pixels have changed.
        void follow(const toolkit::TBitmap* picture);
        bool madeAt(int w, int h, qreal ratio) const;
        // Only touches this entry and reads its source: entries are made side by side.
        void make(int w, int h, qreal ratio);
        // The smallest of the source and its halvings to scale to w x h device pixels, keeping
        // that one halving and no other.
        const QImage& reducedFor(int w, int h);
    };
    // The entry of a picture that can be drawn on a card of w x h, else nullptr.
    Entry* entryFor(std::size_t index, const toolkit::TBitmap* picture, int w, int h, qreal ratio);

    std::array<Entry, game::kPictureCount> entries_;
    QImage none_;
    int scalings_ = 0;
};

// The 33 pictures (the back and the faces) together with their scaled copies, so painting has
// one way to a card: the owner of the pictures hands out the finished cards.
class CardPictures {
public:
    PictureSet& set() { return set_; }
    const PictureSet& set() const { return set_; }

    // Makes the cards of these picture indexes at w x h (logical) at the ratio, side by side.
    void prepare(const std::vector<std::int32_t>& indexes, int w, int h, qreal ratio);
    // The finished card of w x h at the ratio showing picture `index`; a plain white card with its
    // outline when that picture is missing or empty, or the card has no room for a picture; a null
    // image when w or h is 0 or less. Valid until the next call.
    const QImage& card(std::int32_t index, int w, int h, qreal ratio);

    // The faces a deal took from the player's photos show instead of the set's (a plain white
    // card while one is being decoded); nullptr: the set's alone. Not owned.
    void showPhotos(const DealPhotos* photos) { photos_ = photos; }

    const ScaledPictureCache& cache() const { return cache_; }
    // Lets go of every scaled copy; they are made again when next needed.
    void dropScaledCopies() { cache_.clear(); }

private:
    const toolkit::TBitmap* picture(std::int32_t index) const;

    PictureSet set_;
    const DealPhotos* photos_ = nullptr;
    ScaledPictureCache cache_;
    QImage plain_;
};

}  // namespace view
