// SPDX-License-Identifier: GPL-3.0-or-later
// Where stored settings live: named text values in one section of a per-user store.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The text stored under name, or nullopt when there is no such value.
    virtual std::optional<std::string> read(const std::string& name) = 0;

    // One save: beginSave, a write per value in order, commitSave. Nothing reaches the store
    // before the commit, which replaces the values in one go (or not at all: then it returns
    // false and what was stored before is still there). Values not written are kept.
    virtual void beginSave() = 0;
    virtual void write(const std::string& name, const std::string& value) = 0;
    virtual bool commitSave() = 0;

    // A change made during the run, written at once in one save (the others kept), so that a
    // session that ends without a close (SIGKILL, a lost display) keeps it. False when the
    // save failed and the old values are still there.
    using NamedValues = std::vector<std::pair<std::string, std::string>>;
    bool writeNow(const NamedValues& values);
    bool writeNow(const std::string& name, const std::string& value) {
        return writeNow(NamedValues{{name, value}});
    }
};

// The current user's store for this program, keyed by the program file's name: the registry
// key HKEY_CURRENT_USER\Software\<name>\<section> on Windows, elsewhere the INI file
// <config folder>/<name>.ini with a [<section>] group.
std::unique_ptr<SettingsStore> makeUserSettingsStore(const std::string& section);

}  // namespace toolkit
