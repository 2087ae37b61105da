// SPDX-License-Identifier: GPL-3.0-or-later
// The stored settings as a small INI file in the user's config folder, replaced atomically.
#include "toolkit/settings/ini_settings_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace toolkit {

namespace {

#ifdef Q_OS_UNIX
QString accountHome() {
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir && account->pw_dir[0] == '/'
               ? QString::fromLocal8Bit(account->pw_dir)
               : QString();
}
#else
QString accountHome() {
    return QDir::homePath();
}
#endif

// Keeps the whole file under a free name beside it: "<file>.bak", else with the time. A second
// name for the same data where the file system has them (instant, whatever the size), else a
// copy. Neither ever replaces something that is there.
bool setAside(const QString& file) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = file + QLatin1Char('.');
        if (attempt > 0) {
            name += stamp + (attempt > 1 ? QStringLiteral("-%1").arg(attempt) : QString()) +
                    QLatin1Char('.');
        }
        name += QStringLiteral("bak");
        const QFileInfo there(name);
        if (there.exists() || there.isSymLink()) {
            continue;
        }
#ifdef Q_OS_UNIX
        if (::link(QFile::encodeName(file).constData(), QFile::encodeName(name).constData()) == 0) {
            return true;
        }
        if (errno == EEXIST) {
            continue;  // taken since the look: try the next name
        }
#endif
        return QFile::copy(file, name);
    }
    return false;
}

}  // namespace

IniSettingsStore::IniSettingsStore(QString filePath, std::string section)
    : IniStore(std::move(section)), path_(std::move(filePath)) {}

QString IniSettingsStore::configFolder() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path here is invalid and ignored, as the XDG rules say.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        return QDir::cleanPath(xdg);
    }
    // Without HOME, Qt's home path is the root folder; the account's own home is the right one.
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
        home = accountHome();
    }
    if (home.isEmpty()) {
        return {};  // nowhere to keep settings: nothing is read or saved
    }
    return QDir::cleanPath(home) + QStringLiteral("/.config");
}

QString IniSettingsStore::userFilePath(const QString& programFile) {
    const QString folder = configFolder();
    if (folder.isEmpty()) {
        return {};
    }
    QString name = QFileInfo(programFile).completeBaseName();
    if (name.isEmpty()) {
        name = QStringLiteral("duomira");
    }
    return folder + QLatin1Char('/') + name + QStringLiteral(".ini");
}

QString IniSettingsStore::userFilePath() {
    return userFilePath(QCoreApplication::applicationFilePath());
}

std::string IniSettingsStore::loadBytes() const {
    // Only a regular file: opening a pipe or a device could block or never end.
    if (!QFileInfo(path_).isFile()) {
        return {};
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // One byte past the limit tells the text that there is more.
    return file.read(IniText::kReadLimit + 1).toStdString();
}

bool IniSettingsStore::storeBytes(bool setAsideFirst, const std::string& text) {
    if (path_.isEmpty()) {
        return false;
    }
    // Something else in the file's place (a folder, a pipe, a link to a device) is left alone.
    const QFileInfo target(path_);
    if (target.exists() && !target.isFile()) {
        return false;
    }
    if (!QDir().mkpath(target.absolutePath())) {
        return false;
    }
    // The text holds only the file's first part: the whole file goes aside before it is replaced.
    // (A file gone since it was read has nothing left to keep.)
    if (const QString real = target.canonicalFilePath();
        setAsideFirst && !real.isEmpty() && !setAside(real)) {
        return false;
    }
    // Written beside the old file and renamed over it: never a half-written or empty file.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // A short write (disk full, size limit) can pass unnoticed up to the commit; the flush
    // shows it, and then the old file must stay.
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

}  // namespace toolkit
