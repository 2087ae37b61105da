// SPDX-License-Identifier: GPL-3.0-or-later
// The card pictures and their copies scaled to the cards on the screen, owned together.
#include "view/card_pictures.h"

#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

#include "toolkit/drawing/canvas.h"
#include "view/board_layout.h"
#include "view/deal_photos.h"

namespace view {

namespace {

// Reduced copies of a picture are never smaller than this across.
constexpr int kMinReducedSide = 128;

// Device pixels of a card's picture along a side of `logical` pixels.
int pictureSide(int logical, qreal ratio) {
    return toolkit::toDevicePixels(logical, ratio) -
           2 * toolkit::toDevicePixels(kPictureInset, ratio);
}

// A card of w x h at the ratio: outline and white, and the picture, if any, scaled straight
// into the inset, without a picture of its own on the way.
QImage drawCard(int w, int h, qreal ratio, const QImage& picture) {
    toolkit::TBitmap card;
    card.SetFrameSize(w, h, ratio);
    {
        toolkit::TCanvas canvas(card);
        canvas.penColor = Qt::black;
        canvas.brushColor = Qt::white;
        canvas.Rectangle(0, 0, w, h);
    }
    const int inset = toolkit::toDevicePixels(kPictureInset, ratio);
    const QRect area(inset, inset, pictureSide(w, ratio), pictureSide(h, ratio));
    if (!card.Empty() && card.image().rect().contains(area)) {
        toolkit::stretchInto(picture, card.image(), area);
    }
    return std::move(card.image());
}

bool sameCard(const QImage& card, int w, int h, qreal ratio) {
    return card.width() == toolkit::toDevicePixels(w, ratio) &&
           card.height() == toolkit::toDevicePixels(h, ratio) && card.devicePixelRatio() == ratio;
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

bool ScaledPictureCache::Entry::madeAt(int w, int h, qreal ratio) const {
    return sameCard(card, w, h, ratio);
}

void ScaledPictureCache::Entry::make(int w, int h, qreal ratio) {
    const QImage& picture = reducedFor(pictureSide(w, ratio), pictureSide(h, ratio));
    card = QImage();  // the old card goes before the new one is made
    card = drawCard(w, h, ratio, picture);
}

const QImage& ScaledPictureCache::Entry::reducedFor(int w, int h) {
    // With fewer source pixels to a card pixel, photographs would stray by more than two
    // levels from a direct scale, and hard edges and small cards blur visibly.
    const auto enough = [](int side, int target) {
        return side >= 2 * target && side >= kMinReducedSide;
    };
    int level = 0;
    for (QSize size = source->image().size();
         enough((size.width() + 1) / 2, w) && enough((size.height() + 1) / 2, h);
         size = QSize((size.width() + 1) / 2, (size.height() + 1) / 2)) {
        ++level;
    }
    if (level != reducedLevel) {
        // Halved on from the kept copy when it lies on the way, else from the picture itself.
        const bool onTheWay = reducedLevel > 0 && reducedLevel < level;
        QImage halving = onTheWay ? reduced : QImage();
        int at = onTheWay ? reducedLevel : 0;
        reduced = QImage();
        for (; at < level; ++at) {
            halving = toolkit::halveImage(at == 0 ? source->image() : halving);
        }
        reduced = std::move(halving);
        reducedLevel = level;
    }
    return level == 0 ? source->image() : reduced;
}

ScaledPictureCache::Entry* ScaledPictureCache::entryFor(std::size_t index,
                                                        const toolkit::TBitmap* picture, int w,
                                                        int h, qreal ratio) {
    if (index >= entries_.size() || !picture || picture->Empty() || pictureSide(w, ratio) <= 0 ||
        pictureSide(h, ratio) <= 0) {
        return nullptr;
    }
    Entry& e = entries_[index];
    e.follow(picture);
    return &e;
}

void ScaledPictureCache::prepare(const std::vector<Need>& needs, int w, int h, qreal ratio) {
    std::vector<Entry*> stale;
    for (const Need& need : needs) {
        Entry* e = entryFor(need.index, need.picture, w, h, ratio);
        if (e && !e->madeAt(w, h, ratio) &&
            std::find(stale.begin(), stale.end(), e) == stale.end()) {
            stale.push_back(e);
        }
    }
    if (!stale.empty()) {
        QtConcurrent::blockingMap(stale, [w, h, ratio](Entry* e) { e->make(w, h, ratio); });
        scalings_ += static_cast<int>(stale.size());
    }
}

const QImage& ScaledPictureCache::card(std::size_t index, const toolkit::TBitmap* picture, int w,
                                       int h, qreal ratio) {
    Entry* e = entryFor(index, picture, w, h, ratio);
    if (!e) {
        return none_;
    }
    if (!e->madeAt(w, h, ratio)) {
        e->make(w, h, ratio);
        ++scalings_;
    }
    return e->card;
}

qint64 ScaledPictureCache::reducedBytes() const {
    qint64 bytes = 0;
    for (const Entry& e : entries_) {
        bytes += e.reduced.sizeInBytes();
    }
    return bytes;
}

void ScaledPictureCache::clear() {
    entries_ = {};
}

const toolkit::TBitmap* CardPictures::picture(std::int32_t index) const {
    if (photos_ && photos_->hasPhoto(index)) {
        return photos_->picture(index);
    }
    // A pair number outside the picture set has no picture: a white card.
    return index >= 0 && index < game::kPictureCount ? set_[static_cast<std::size_t>(index)].get()
                                                     : nullptr;
}

void CardPictures::prepare(const std::vector<std::int32_t>& indexes, int w, int h, qreal ratio) {
    std::vector<ScaledPictureCache::Need> needs;
    needs.reserve(indexes.size());
    for (const std::int32_t index : indexes) {
        needs.push_back({static_cast<std::size_t>(index), picture(index)});
    }
    cache_.prepare(needs, w, h, ratio);
}

const QImage& CardPictures::card(std::int32_t index, int w, int h, qreal ratio) {
    const QImage& scaled =
        cache_.card(static_cast<std::size_t>(index), picture(index), w, h, ratio);
    if (!scaled.isNull() || w <= 0 || h <= 0) {
        return scaled;
    }
    if (!sameCard(plain_, w, h, ratio)) {
        plain_ = QImage();
        plain_ = drawCard(w, h, ratio, QImage());
    }
    return plain_;
}

}  // namespace view
