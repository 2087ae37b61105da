// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own photos: the folders and files they chose, and the JPEG files found there.
#include "view/photo_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace view {

bool hasJpegName(const QString& fileName) {
    for (const char* suffix : {".jpg", ".jpeg", ".jpe"}) {
        if (fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

std::vector<QString> listPhotos(const QStringList& chosen) {
    std::vector<QString> photos;
    for (const QString& path : chosen) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            if (hasJpegName(path) && info.exists()) {
                photos.push_back(info.absoluteFilePath());
            }
            continue;
        }
        const QDir folder(path);
        // Names only: the types come with the folder's entries, and no file is opened. Hidden
        // files (a copier's "._" companions) are not photos.
        QStringList names = folder.entryList(QDir::Files, QDir::NoSort);
        // Sorted by code points, not by the locale, so every run lists alike.
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            if (hasJpegName(name)) {
                photos.push_back(folder.absoluteFilePath(name));
            }
        }
    }
    return photos;
}

QString choiceText(const QStringList& chosen) {
    QStringList encoded;
    for (const QString& path : chosen) {
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    }
    return encoded.join(QLatin1Char(' '));
}

QStringList choiceFromText(const QString& text) {
    QStringList chosen;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        chosen << QUrl::fromPercentEncoding(part.toLatin1());
    }
    return chosen;
}

}  // namespace view
