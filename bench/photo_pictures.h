// SPDX-License-Identifier: GPL-3.0-or-later
// Photo-like pictures at a camera's size, for measuring what players' own photos cost.
#pragma once

#include <QString>

namespace bench {

// Writes bild0.jpg .. bild32.jpg of width x height into dir (made when missing): smooth colour
// fields with detail at several scales under a fine grain, as a photo has, each picture its own,
// at JPEG quality 90, progressive when asked (as many cameras and image programs write them).
// False, with the reason on stderr, when a file cannot be written.
bool writePhotoSet(const QString& dir, int width, int height, bool progressive = false);

}  // namespace bench
