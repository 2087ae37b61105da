// SPDX-License-Identifier: GPL-3.0-or-later
// One section of an INI text as a settings store, whatever holds the text: a file, or a string.
#include "toolkit/settings/ini_store.h"

namespace toolkit {

std::optional<std::string> IniStore::read(const std::string& name) {
    if (!text_) {
        text_ = IniText(loadBytes(), limits_);
    }
    return text_->value(section_, name);
}

void IniStore::beginSave() {
    pending_.clear();
}

void IniStore::write(const std::string& name, const std::string& value) {
    pending_.emplace_back(name, value);
}

bool IniStore::commitSave() {
    // Read afresh: another copy of the program may have saved since this one started.
    IniText text(loadBytes(), limits_);
    text.replace(section_, pending_);
    pending_.clear();
    if (!storeBytes(text.truncated(), text.bytes())) {
        return false;
    }
    text_ = std::move(text);
    return true;
}

bool IniStringStore::storeBytes(bool setAsideFirst, const std::string& text) {
    if (setAsideFirst) {
        setAside_ = bytes_;
    }
    bytes_ = text;
    return true;
}

}  // namespace toolkit
