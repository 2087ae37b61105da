// SPDX-License-Identifier: GPL-3.0-or-later
// The rule that cuts a card's picture: the centred square of the picture as decoded.
#include "view/centered_square.h"

#include <algorithm>

namespace view {

void drawCenteredSquareInto(const toolkit::TJPEGImage& picture, toolkit::TBitmap& target) {
    // Not made white first: the picture covers the whole square, and a picture that fails to
    // decode leaves white what it would have covered.
    const int width = picture.ScaledWidth();
    const int height = picture.ScaledHeight();
    const int side = std::min(width, height);
    target.image() = picture.newPicture(side, side);
    // The rectangle has the picture's own size, shifted so the square shows its middle; the
    // divisions truncate toward zero.
    if (width < height) {
        picture.Draw(target.image(), 0, (width - height) / 2);
    } else {
        picture.Draw(target.image(), (height - width) / 2, 0);
    }
}

}  // namespace view
