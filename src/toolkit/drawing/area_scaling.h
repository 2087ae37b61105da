// SPDX-License-Identifier: GPL-3.0-or-later
// Scaling pictures by area averaging: each target pixel gets the average colour of the source
// area that falls on it (a box filter, exact up to rounding), shrinking or enlarging alike.
#pragma once

#include <QImage>
#include <QRect>

namespace toolkit {

// The picture scaled to w x h. A null image for a null source or a size without area.
QImage stretchImage(const QImage& source, int w, int h);

// The picture scaled into area of target, which must be 32-bit (QImage::Format_RGB32) and hold
// area; the pixels outside it are left as they were. Nothing for a null source or an empty area.
// Equal to copying stretchImage(source, area.width(), area.height()) there, without the copy.
void stretchInto(const QImage& source, QImage& target, const QRect& area);

// The picture at half its width and height, odd sides rounded up, by the same area averaging:
// always equal to stretchImage(source, (width + 1) / 2, (height + 1) / 2), but even sides take
// a quick way that averages 2 x 2 blocks.
QImage halveImage(const QImage& source);

}  // namespace toolkit
