// SPDX-License-Identifier: GPL-3.0-or-later
// The rule that cuts a card's picture: the centred square of the picture as decoded.
#pragma once

#include "toolkit/drawing/bitmap.h"
#include "toolkit/jpeg/jpeg_image.h"

namespace view {

// Makes target the square of side min(ScaledWidth, ScaledHeight) showing the middle of the
// scaled picture (white where decoding failed): of a tall picture (height - width) / 2 rows
// are cut off at the top, of a wide one (width - height) / 2 columns at the left, the rest at
// the other side. Throws what the picture's Draw throws, with the square already made.
void drawCenteredSquareInto(const toolkit::TJPEGImage& picture, toolkit::TBitmap& target);

// The same square of the picture as it is meant to be seen: turned and mirrored by its EXIF
// orientation (1..8, see toolkit::exifOrientation) first, then cut by the rule above. Only the
// square is decoded and turned, not the whole picture. Orientation 1 is drawCenteredSquareInto.
void drawUprightCenteredSquareInto(const toolkit::TJPEGImage& picture, int orientation,
                                   toolkit::TBitmap& target);

}  // namespace view
