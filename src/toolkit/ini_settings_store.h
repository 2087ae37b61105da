// The stored settings as a small INI file: one [section] of name=value lines, kept readable.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/settings_store.h"

namespace toolkit {

// Reads and writes one section of an INI file. Values are plain single-line texts, stored as
// given (no quoting, no escapes), so a name like "NormPos(1920x1080)" appears as is. Names
// and section are matched without regard to case, as the registry does.
//
// A file that cannot be read, is not a regular file, holds a NUL byte or is larger than
// kMaxFileSize counts as empty. A save rereads the file, replaces the values it writes and
// keeps every other line (other sections, positions for other screen sizes, comments), then
// replaces the file in one rename; if that fails the old file stays as it was. Something that
// is not a regular file in the file's place (a folder, a pipe, a link to a device) is never
// written to or replaced: the save fails instead.
class IniSettingsStore final : public SettingsStore {
public:
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    IniSettingsStore(QString filePath, std::string section);

    // XDG_CONFIG_HOME when it is set to an absolute path, else $HOME/.config.
    static QString configFolder();
    // <config folder>/<program file name without folder and extension>.ini
    static QString userFilePath(const QString& programFile);
    // The same for the running program (needs the application object).
    static QString userFilePath();

    const QString& filePath() const { return path_; }

    std::optional<std::string> read(const std::string& name) override;
    void beginSave() override;
    void write(const std::string& name, const std::string& value) override;
    bool commitSave() override;

private:
    std::vector<std::string> loadLines() const;

    QString path_;
    std::string section_;
    std::optional<std::vector<std::string>> lines_;
    std::vector<std::pair<std::string, std::string>> pending_;
};

}  // namespace toolkit
