// Painting a large bitmap on several threads at once.
#pragma once

#include <functional>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/canvas.h"

namespace toolkit {

// Paints the bitmap in horizontal bands, one per thread of Qt's global pool, and returns when
// every band is done. paint is called once per band, at the same time on several threads, with a
// canvas that draws what a canvas on the whole bitmap would, cut to its band; it must only read
// what it shares with the other bands. For frames that one core cannot fill and copy in time.
void paintInBands(TBitmap& bitmap, const std::function<void(TCanvas&)>& paint);

}  // namespace toolkit
