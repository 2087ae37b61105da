// SPDX-License-Identifier: GPL-3.0-or-later
// Where stored settings live: the registry on Windows, an INI file in the config folder elsewhere.
#include "toolkit/settings/settings_store.h"

#include "toolkit/settings/ini_settings_store.h"

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <utility>
#include <vector>
#endif

namespace toolkit {

// Saves a list of named values as one beginSave, write, commitSave sequence, and chooses at build
// time which kind of store serves a section. On Windows the writes gather in memory until the
// commit hands them to QSettings; elsewhere an IniSettingsStore is made for the same section. An
// empty list still runs a begin and a commit.
bool SettingsStore::writeNow(const NamedValues& values) {
    beginSave();
    for (const auto& [name, value] : values) {
        write(name, value);
    }
    return commitSave();
}

#ifdef Q_OS_WIN
namespace {

// HKEY_CURRENT_USER\Software\<program>\<section>, every value a REG_SZ string.
class RegistrySettingsStore final : public SettingsStore {
public:
    // Only the last suffix is dropped, so my.game.exe gives the key my.game. The group stays open,
    // so read and commitSave use bare value names.
    explicit RegistrySettingsStore(const std::string& section)
        : settings_(QStringLiteral("HKEY_CURRENT_USER\\Software\\") +
                        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                    QSettings::NativeFormat) {
        settings_.beginGroup(QString::fromStdString(section));
    }

    std::optional<std::string> read(const std::string& name) override {
        const QString key = QString::fromStdString(name);
        // Without this test a missing value would read as an empty string, just like one stored
        // empty.
        if (!settings_.contains(key)) {
            return std::nullopt;
        }
        return settings_.value(key).toString().toStdString();
    }
    // Drops what an earlier save wrote but never committed.
    void beginSave() override { pending_.clear(); }
    void write(const std::string& name, const std::string& value) override {
        pending_.emplace_back(QString::fromStdString(name), QString::fromStdString(value));
    }
    bool commitSave() override {
        for (const auto& [name, value] : pending_) {
            settings_.setValue(name, value);  // a QString becomes REG_SZ
        }
        pending_.clear();
        // The status is read after the sync, so the result covers the flush too.
        settings_.sync();
        return settings_.status() == QSettings::NoError;
    }

private:
    QSettings settings_;
    std::vector<std::pair<QString, QString>> pending_;
};

}  // namespace

std::unique_ptr<SettingsStore> makeUserSettingsStore(const std::string& section) {
    return std::make_unique<RegistrySettingsStore>(section);
}
#else
std::unique_ptr<SettingsStore> makeUserSettingsStore(const std::string& section) {
    return std::make_unique<IniSettingsStore>(IniSettingsStore::userFilePath(), section);
}
#endif

}  // namespace toolkit
