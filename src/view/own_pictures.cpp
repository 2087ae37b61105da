// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own card pictures: a file in their data folder takes the place of the installed
// picture of the same name, without root and across package upgrades.
#include "view/own_pictures.h"

#include <QDir>
#include <QFileInfo>

namespace view {

QString ownPictureFolder(const QString& xdgDataHome, const QString& home) {
    QString dataHome = xdgDataHome;
    if (!QDir::isAbsolutePath(dataHome)) {
        dataHome = home + QStringLiteral("/.local/share");
    }
    dataHome = QDir::cleanPath(dataHome);
    if (!dataHome.endsWith(QLatin1Char('/'))) {
        dataHome += QLatin1Char('/');
    }
    return dataHome + QStringLiteral("duomira/");
}

QString ownPictureFolder() {
    return ownPictureFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

QString pictureFile(const QString& progpath, const QString& ownFolder, int i) {
    const QString name = QStringLiteral("bild%1.jpg").arg(i);
    if (ownFolder.isEmpty()) {
        return progpath + name;
    }
    const QFileInfo own(ownFolder + name);
    // A dangling link counts as there: the player meant it to be read.
    if (own.exists() || own.isSymLink()) {
        return own.filePath();
    }
    return progpath + name;
}

std::string failureNamingFile(const QString& fileName, const QString& ownFolder,
                              const std::string& message) {
    const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const QString text = QString::fromStdString(message);
    if (!QFileInfo(ownFolder).isDir() || text.contains(path)) {
        return message;
    }
    return QStringLiteral("%1: %2").arg(path, text).toStdString();
}

}  // namespace view
