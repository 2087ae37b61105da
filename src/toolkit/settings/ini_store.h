// SPDX-License-Identifier: GPL-3.0-or-later
// One section of an INI text as a settings store, whatever holds the text: a file, or a string.
#pragma once

#include <optional>
#include <string>

#include "toolkit/settings/ini_text.h"
#include "toolkit/settings/settings_store.h"

namespace toolkit {

// Values are plain single-line texts, stored as given (no quoting, no escapes), so a name like
// "NormPos(1920x1080)" appears as is. A save reloads the text, replaces the values it writes,
// keeps every other line (other sections, positions for other screen sizes, comments, lines
// it cannot read) and stores the text in one go.
class IniStore : public SettingsStore {
public:
    explicit IniStore(std::string section, IniLimits limits = {})
        : section_(std::move(section)), limits_(limits) {}

    std::optional<std::string> read(const std::string& name) override;
    void beginSave() override;
    void write(const std::string& name, const std::string& value) override;
    bool commitSave() override;

protected:
    // The stored bytes now; nothing stored reads as empty.
    virtual std::string loadBytes() const = 0;
    // Replaces the stored bytes with text; with setAsideFirst, text holds only part of what it
    // replaces, whose whole is kept aside first.
    virtual bool storeBytes(bool setAsideFirst, const std::string& text) = 0;

private:
    std::string section_;
    IniLimits limits_;
    std::optional<IniText> text_;
    IniText::Values pending_;
};

// The store over a string in memory, with what it would have set aside: the same reading and
// saving as the file, thousands of times a second.
class IniStringStore final : public IniStore {
public:
    IniStringStore(std::string bytes, std::string section, IniLimits limits = {})
        : IniStore(std::move(section), limits), bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    // The whole text as it was before a save cut it to the read limit, if one did.
    const std::optional<std::string>& setAside() const { return setAside_; }

protected:
    std::string loadBytes() const override { return bytes_; }
    bool storeBytes(bool setAsideFirst, const std::string& text) override;

private:
    std::string bytes_;
    std::optional<std::string> setAside_;
};

}  // namespace toolkit
