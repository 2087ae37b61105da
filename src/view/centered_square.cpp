// SPDX-License-Identifier: GPL-3.0-or-later
// The rule that cuts a card's picture: the centred square of the picture as decoded.
#include "view/centered_square.h"

#include <QTransform>
#include <algorithm>
#include <new>

namespace view {

namespace {

// How EXIF orientation n (1..8) lies in the file: upright pixel (x, y) is stored at (y, x) when
// `swap`, and each stored axis may run backwards.
struct Lie {
    bool swap;
    bool flipX;  // of the stored picture
    bool flipY;
};
constexpr Lie kLies[9] = {{false, false, false}, {false, false, false}, {false, true, false},
                          {false, true, true},   {false, false, true},  {true, false, false},
                          {true, false, true},   {true, true, true},    {true, true, false}};

// The stored square turned and mirrored to show upright. A quarter turn followed by a mirror
// image is the swap of the axes.
QImage uprightSquare(const QImage& square, Lie lie) {
    if (!lie.swap) {
        return square.mirrored(lie.flipX, lie.flipY);
    }
    return square.transformed(QTransform().rotate(90)).mirrored(!lie.flipY, lie.flipX);
}

}  // namespace

void drawCenteredSquareInto(const toolkit::TJPEGImage& picture, toolkit::TBitmap& target) {
    drawUprightCenteredSquareInto(picture, 1, target);
}

void drawUprightCenteredSquareInto(const toolkit::TJPEGImage& picture, int orientation,
                                   toolkit::TBitmap& target) {
    // Not made white first: the picture covers the whole square, and a picture that fails to
    // decode leaves white what it would have covered.
    const int width = picture.ScaledWidth();
    const int height = picture.ScaledHeight();
    const int side = std::min(width, height);
    // The cut is made where the upright picture's rule puts it, then found in the picture as
    // stored; orientations 5 to 8 lie on their side, so the upright width is the stored height.
    const bool known = orientation >= 1 && orientation <= 8;
    const Lie lie = kLies[known ? orientation : 1];
    const int uprightX = ((lie.swap ? height : width) - side) / 2;
    const int uprightY = ((lie.swap ? width : height) - side) / 2;
    const int alongX = lie.swap ? uprightY : uprightX;
    const int alongY = lie.swap ? uprightX : uprightY;
    const int left = lie.flipX ? width - side - alongX : alongX;
    const int top = lie.flipY ? height - side - alongY : alongY;
    target.image() = picture.newPicture(side, side);
    picture.Draw(target.image(), -left, -top);
    if (known && orientation != 1) {
        target.image() = uprightSquare(target.image(), lie);
        if (target.image().isNull() && side > 0) {
            throw std::bad_alloc();
        }
    }
}

}  // namespace view
