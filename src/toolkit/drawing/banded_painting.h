// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a large bitmap on several threads at once.
#pragma once

#include <QtGlobal>
#include <functional>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/canvas.h"

namespace toolkit {

// Below this many pixels a band costs more to hand to another thread than to paint: a full HD
// frame at ratio 1 is painted in one.
inline constexpr qsizetype kMinPixelsPerBand = qsizetype{1} << 21;

// Paints the bitmap in horizontal bands of at least minPixelsPerBand pixels, at most one per
// thread of Qt's global pool, and returns when every band is done. paint is called once per
// band, at the same time on several threads, with a canvas that draws what a canvas on the whole
// bitmap would, cut to its band; it must only read what it shares with the other bands, and draw
// no text: a font is not to be used by several threads at once. For frames that one core cannot
// fill and copy in time.
void paintInBands(TBitmap& bitmap, const std::function<void(TCanvas&)>& paint,
                  qsizetype minPixelsPerBand = kMinPixelsPerBand);

}  // namespace toolkit
