// The stored settings as a small INI file: one [section] of name=value lines, kept readable.
#include "toolkit/ini_settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif
#include <algorithm>
#include <cctype>

#include "toolkit/trimmed.h"

namespace toolkit {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// "[name]" gives name.
std::optional<std::string> sectionOf(const std::string& line) {
    const std::string text = trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return std::nullopt;
    }
    return trimmed(text.substr(1, text.size() - 2));
}

// "name=value" gives name and the raw value; comments and other lines give nothing.
std::optional<std::pair<std::string, std::string>> entryOf(const std::string& line) {
    const std::string text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') {
        return std::nullopt;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(trimmed(line.substr(0, eq)), line.substr(eq + 1));
}

// A line break inside a value would split it into two lines of the file.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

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

}  // namespace

IniSettingsStore::IniSettingsStore(QString filePath, std::string section)
    : path_(std::move(filePath)), section_(std::move(section)) {}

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

std::vector<std::string> IniSettingsStore::loadLines() const {
    // Only a regular file: opening a pipe or a device could block or never end.
    const QFileInfo info(path_);
    if (!info.isFile() || info.size() > kMaxFileSize) {
        return {};
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize || bytes.contains('\0')) {
        return {};
    }
    // A byte order mark, as some editors put in front, is not part of the first line.
    // All of them go, as with carriage returns below: what a save writes back must read the same.
    QByteArray text = bytes;
    while (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    }
    std::vector<std::string> lines;
    for (const QByteArray& raw : text.split('\n')) {
        std::string line = raw.toStdString();
        // Every carriage return at the end goes: a save writes the line back ending in "\n"
        // alone, and it must mean the same when it is read again.
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    // A final line break leaves an empty piece behind.
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::optional<std::string> IniSettingsStore::read(const std::string& name) {
    if (!lines_) {
        lines_ = loadLines();
    }
    bool inSection = false;
    for (const std::string& line : *lines_) {
        if (const auto section = sectionOf(line)) {
            inSection = sameName(*section, section_);
        } else if (inSection) {
            if (const auto entry = entryOf(line); entry && sameName(entry->first, name)) {
                return entry->second;
            }
        }
    }
    return std::nullopt;
}

void IniSettingsStore::beginSave() {
    pending_.clear();
}

void IniSettingsStore::write(const std::string& name, const std::string& value) {
    const std::string key = oneLine(name);
    const auto same = [&](const auto& entry) { return sameName(entry.first, key); };
    if (auto it = std::find_if(pending_.begin(), pending_.end(), same); it != pending_.end()) {
        it->second = oneLine(value);
    } else {
        pending_.emplace_back(key, oneLine(value));
    }
}

bool IniSettingsStore::commitSave() {
    if (path_.isEmpty()) {
        return false;
    }
    // Read afresh: another copy of the program may have saved since this one started.
    const std::vector<std::string> old = loadLines();
    const auto written = [&](const std::string& key) {
        return std::any_of(pending_.begin(), pending_.end(),
                           [&](const auto& entry) { return sameName(entry.first, key); });
    };
    std::vector<std::string> lines;
    const auto addPending = [&] {
        for (const auto& [key, value] : pending_) {
            lines.push_back(key + '=' + value);
        }
    };
    bool inSection = false;
    bool done = false;
    for (const std::string& line : old) {
        if (const auto section = sectionOf(line)) {
            inSection = sameName(*section, section_);
            lines.push_back(line);
            if (inSection && !done) {
                addPending();
                done = true;
            }
            continue;
        }
        if (inSection) {
            if (const auto entry = entryOf(line); entry && written(entry->first)) {
                continue;
            }
        }
        lines.push_back(line);
    }
    if (!done) {
        if (!lines.empty() && !lines.back().empty()) {
            lines.emplace_back();
        }
        lines.push_back('[' + section_ + ']');
        addPending();
    }
    pending_.clear();

    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append('\n');
    }
    // Something else in the file's place (a folder, a pipe, a link to a device) is left alone.
    if (const QFileInfo target(path_); target.exists() && !target.isFile()) {
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        return false;
    }
    // Written beside the old file and renamed over it: never a half-written or empty file.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // A short write (disk full, size limit) can pass unnoticed up to the commit; the flush
    // shows it, and then the old file must stay.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        return false;
    }
    lines_ = std::move(lines);
    return true;
}

}  // namespace toolkit
