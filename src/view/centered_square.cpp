// SPDX-License-Identifier: GPL-3.0-or-later
// The rule that cuts a card's picture: the centred square of the picture as decoded.
#include "view/centered_square.h"

#include <QTransform>
#include <algorithm>
#include <new>

namespace view {

namespace {

// Turns and mirrors a square as EXIF orientation `orientation` asks, so it shows upright.
QImage uprightSquare(const QImage& square, int orientation) {
    const auto turned = [&square](int degrees) {
        return square.transformed(QTransform().rotate(degrees));
    };
    switch (orientation) {
        case 2:
            return square.mirrored(true, false);
        case 3:
            return square.mirrored(true, true);
        case 4:
            return square.mirrored(false, true);
        case 5:
            return turned(90).mirrored(true, false);
        case 6:
            return turned(90);
        case 7:
            return turned(90).mirrored(false, true);
        case 8:
            return turned(270);
        default:
            return square;
    }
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
    // The cut is made where the upright picture's rule puts it; orientations 5 to 8 lie on
    // their side, so the upright picture's width is the stored height.
    const bool onSide = orientation >= 5 && orientation <= 8;
    const int uprightX = ((onSide ? height : width) - side) / 2;
    const int uprightY = ((onSide ? width : height) - side) / 2;
    // Where that square lies in the picture as stored.
    const int farX = width - side;
    const int farY = height - side;
    int left = uprightX;
    int top = uprightY;
    switch (orientation) {
        case 2:
            left = farX - uprightX;
            break;
        case 3:
            left = farX - uprightX;
            top = farY - uprightY;
            break;
        case 4:
            top = farY - uprightY;
            break;
        case 5:
            left = uprightY;
            top = uprightX;
            break;
        case 6:
            left = uprightY;
            top = farY - uprightX;
            break;
        case 7:
            left = farX - uprightY;
            top = farY - uprightX;
            break;
        case 8:
            left = farX - uprightY;
            top = uprightX;
            break;
        default:
            break;
    }
    target.image() = picture.newPicture(side, side);
    picture.Draw(target.image(), -left, -top);
    if (orientation >= 2 && orientation <= 8) {
        target.image() = uprightSquare(target.image(), orientation);
        if (target.image().isNull() && side > 0) {
            throw std::bad_alloc();
        }
    }
}

}  // namespace view
