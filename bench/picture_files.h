// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a generated picture set as the 33 JPEG files the program reads.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace bench {

// Writes draw(0) .. draw(32) as bild0.jpg .. bild32.jpg into dir (made when missing), several
// at a time, at JPEG quality 90, progressive when asked. False, with the reason on stderr, when
// a file cannot be written.
bool writePictureFiles(const QString& dir, const std::function<QImage(int index)>& draw,
                       bool progressive = false);

}  // namespace bench
