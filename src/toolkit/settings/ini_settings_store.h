// SPDX-License-Identifier: GPL-3.0-or-later
// The stored settings as a small INI file in the user's config folder, replaced atomically.
#pragma once

#include <QString>
#include <string>

#include "toolkit/settings/ini_store.h"

namespace toolkit {

// The current user's settings file: one section of an INI file (see IniStore, IniText).
//
// Only a regular file is read (a link is followed); anything else there, or a file that
// cannot be opened, reads as empty. Of a file larger than IniText::kReadLimit the first part is
// read; before the first save replaces such a file, the whole file is set aside beside it as
// "<name>.bak" (or "<name>.<time>.bak" when that is taken), and without that copy nothing is
// saved. A save replaces the file in one rename (a link's target, the link stays); if that
// fails the old file stays as it was. Something that is not a regular file in the file's place
// (a folder, a pipe, a link to a device) is never written to or replaced: the save fails.
class IniSettingsStore final : public IniStore {
public:
    IniSettingsStore(QString filePath, std::string section);

    // XDG_CONFIG_HOME when it is set to an absolute path, else $HOME/.config.
    static QString configFolder();
    // <config folder>/<program file name without folder and extension>.ini
    static QString userFilePath(const QString& programFile);
    // The same for the running program (needs the application object).
    static QString userFilePath();

    const QString& filePath() const { return path_; }

protected:
    std::string loadBytes() const override;
    bool storeBytes(bool setAsideFirst, const std::string& text) override;

private:
    QString path_;
};

}  // namespace toolkit
