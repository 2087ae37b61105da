// Our card pictures at a camera's resolution, for measuring what large pictures cost.
#pragma once

#include <QString>

namespace bench {

// Writes bild0.jpg .. bild32.jpg, width x height pixels, into dir (made when missing): the middle
// of our own cards drawn across the longer side, under a fine grain as a photo has, at JPEG
// quality 90 with 4:2:0 chroma, as cameras write them. False, with the reason on stderr, when a
// file cannot be written.
bool writeLargePictureSet(const QString& dir, int width, int height);
inline bool writeLargePictureSet(const QString& dir, int side) {
    return writeLargePictureSet(dir, side, side);
}

}  // namespace bench
