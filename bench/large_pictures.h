// SPDX-License-Identifier: GPL-3.0-or-later
// Our card pictures at a camera's resolution, for measuring what large pictures cost.
#pragma once

#include <QString>

namespace bench {

// Writes bild0.jpg .. bild32.jpg, side x side pixels, into dir (made when missing): our own
// cards drawn at that size under a fine grain, as a photo has, at JPEG quality 90. False, with
// the reason on stderr, when a file cannot be written.
bool writeLargePictureSet(const QString& dir, int side);

}  // namespace bench
