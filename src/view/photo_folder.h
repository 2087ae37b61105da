// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own photos: the folders and files they chose, and the JPEG files found there.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace view {

// A JPEG by its name alone: ".jpg", ".jpeg" or ".jpe" in any case. No file is opened.
bool hasJpegName(const QString& fileName);

// The photos of a choice of folders and files: each folder's JPEG files (by name; not its
// subfolders, so a link loop is never followed), each chosen file with a JPEG name, in the
// order of the choice and, within a folder, sorted by name (the same folder lists the same
// way on every run, so a seed replays the same faces). Nothing that is not there, no folder
// that cannot be read, no error: what is not found is simply not listed.
std::vector<QString> listPhotos(const QStringList& chosen);

// The choice as one line of the settings file and back: each path percent-encoded, separated
// by blanks. An empty text is no choice.
QString choiceText(const QStringList& chosen);
QStringList choiceFromText(const QString& text);

}  // namespace view
