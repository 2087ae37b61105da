// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the stored-settings restore on arbitrary settings texts, applied to a real
// (offscreen) window, then a save whose every value must read back as written and which keeps
// what it did not write. The store works on the text in memory with the file store's own
// reading and saving, with the limits scaled down (4 KiB read, 256 bytes a line) so that texts
// past them, up to megabytes, cost little and are tried often; the real limits have their own
// unit tests.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "toolkit/settings/form_storage.h"
#include "toolkit/settings/ini_store.h"
#include "toolkit/settings/qt_window_placement.h"

using fuzzsupport::require;

namespace {

constexpr toolkit::IniLimits kLimits{4096, 256};

// Passes everything on to the real store and keeps what one save wrote.
class RecordingStore final : public toolkit::SettingsStore {
public:
    explicit RecordingStore(toolkit::SettingsStore& inner) : inner_(inner) {}
    std::optional<std::string> read(const std::string& name) override { return inner_.read(name); }
    void beginSave() override {
        written.clear();
        inner_.beginSave();
    }
    void write(const std::string& name, const std::string& value) override {
        written.emplace_back(name, value);
        inner_.write(name, value);
    }
    bool commitSave() override {
        committed = inner_.commitSave();
        return committed;
    }

    std::vector<std::pair<std::string, std::string>> written;
    bool committed = false;

private:
    toolkit::SettingsStore& inner_;
};

// The lines holding a NUL byte in the part of the text that is read.
std::vector<std::string_view> damagedLines(std::string_view text) {
    if (text.size() > kLimits.read) {
        text = text.substr(0, text.substr(0, kLimits.read).rfind('\n') + 1);
    }
    // Byte order marks in front belong to no line.
    while (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        if (text.substr(0, end).find('\0') != std::string_view::npos) {
            lines.push_back(text.substr(0, end));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    toolkit::IniStringStore ini(input, "TMainForm", kLimits);
    RecordingStore store(ini);
    // One window for every input (making one costs more than the rest), put back each time.
    static QWidget window;
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(0, 0, 754, 600);
    toolkit::QtWindowPlacement placement(&window);
    placement.setSmallestRestored(QSize(380, 200));
    bool slow = false;
    bool fullScreen = false;
    std::vector<toolkit::StoredProp> props{
        {"Kartenlangsamwiederumdrehen1.Checked", [&] { return slow; }, [&](bool v) { slow = v; }},
        {"BenutzevollenBildschirm1.Checked", [&] { return fullScreen; },
         [&](bool v) { fullScreen = v; }},
    };
    toolkit::TFormStorage storage(store, placement, props);
    storage.restore();

    // Whatever the text says, the window keeps a usable size and stays near the desktop.
    const QRect geometry = window.geometry();
    require(geometry.width() >= 380 && geometry.height() >= 200, "the window is below its size");
    constexpr int kNear = 1 << 21;
    require(geometry.left() > -kNear && geometry.right() < kNear && geometry.top() > -kNear &&
                geometry.bottom() < kNear,
            "the window went far off the desktop");

    // A save succeeds, and what it wrote is what is read next time.
    storage.save(true);
    require(store.committed, "the save failed");
    const std::string saved = ini.bytes();
    toolkit::IniStringStore reread(saved, "TMainForm", kLimits);
    for (const auto& [name, value] : store.written) {
        const auto got = reread.read(name);
        require(got.has_value(), "a saved value is missing");
        require(*got == value, "a saved value reads back changed");
    }

    // Nothing is lost: a text too large to read whole, or made so by the save, was set aside as
    // it was, lines that cannot be read are still there or in the text set aside, the save
    // stays within the read limit, and saving the same values again changes nothing.
    const bool tooLarge = input.size() > kLimits.read;
    require(!tooLarge || ini.setAside().has_value(), "a text too large was not set aside");
    require(!ini.setAside() || *ini.setAside() == input,
            "the text set aside is not the whole text");
    for (const std::string_view line : damagedLines(input)) {
        require(saved.find(line) != std::string::npos || ini.setAside(),
                "a damaged line was dropped");
    }
    require(saved.size() <= kLimits.read, "the save went past the read limit");
    toolkit::IniStringStore again(saved, "TMainForm", kLimits);
    again.beginSave();
    for (const auto& [name, value] : store.written) {
        again.write(name, value);
    }
    require(again.commitSave() && again.bytes() == saved, "a second save changed the text");
    return 0;
}
