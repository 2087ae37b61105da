// SPDX-License-Identifier: GPL-3.0-or-later
// What a JPEG file says about itself outside its pixels: the orientation a camera wrote.
#pragma once

#include <QByteArray>
#include <QString>

namespace toolkit {

// The EXIF orientation (1..8, as TIFF numbers them: 1 upright, 3 upside down, 6 to be turned a
// quarter clockwise, 8 a quarter anticlockwise, 2, 4, 5 and 7 their mirror images) in the
// markers at the head of a JPEG stream, up to its first scan; 1 when there is none, or the
// APP1 segment is damaged or cut off. Never reads outside head.
int exifOrientation(const QByteArray& head);

// The same for a file: reads no more than the markers before the first scan can take (at most
// kMaxMarkerBytes); 1 when the file cannot be read.
int readExifOrientation(const QString& fileName);

// Markers before the first scan are read up to this many bytes: an APP1 segment holds at most
// 64 KiB, and cameras write it first or right after APP0.
inline constexpr qint64 kMaxMarkerBytes = qint64{256} << 10;

}  // namespace toolkit
