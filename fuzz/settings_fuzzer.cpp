// Fuzz target: the stored-settings restore on arbitrary INI file contents, applied to a real
// (offscreen) window, then a save whose every value must read back as written.
#include <QApplication>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "toolkit/form_storage.h"
#include "toolkit/ini_settings_store.h"
#include "toolkit/qt_window_placement.h"

using fuzzsupport::require;

namespace {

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
    static const fuzzsupport::ScratchFile file(QStringLiteral("duomira.ini"));
    file.write(data, size);

    toolkit::IniSettingsStore ini(file.path(), "TMainForm");
    RecordingStore store(ini);
    QWidget window;
    window.resize(754, 600);
    toolkit::QtWindowPlacement placement(&window);
    bool slow = false;
    bool fullScreen = false;
    std::vector<toolkit::StoredProp> props{
        {"Kartenlangsamwiederumdrehen1.Checked", [&] { return slow; }, [&](bool v) { slow = v; }},
        {"BenutzevollenBildschirm1.Checked", [&] { return fullScreen; },
         [&](bool v) { fullScreen = v; }},
    };
    toolkit::TFormStorage storage(store, placement, props);
    storage.restore();

    // Whatever the file says, the window keeps a size and stays near the desktop.
    const QRect geometry = window.geometry();
    require(geometry.width() > 0 && geometry.height() > 0, "the window lost its size");
    constexpr int kNear = 1 << 21;
    require(geometry.left() > -kNear && geometry.right() < kNear && geometry.top() > -kNear &&
                geometry.bottom() < kNear,
            "the window went far off the desktop");

    // A save into a writable folder succeeds, and what it wrote is what is read next time.
    storage.save(true);
    require(store.committed, "the save into a writable folder failed");
    toolkit::IniSettingsStore reread(file.path(), "TMainForm");
    for (const auto& [name, value] : store.written) {
        const auto got = reread.read(name);
        require(got.has_value(), "a saved value is missing");
        require(*got == value, "a saved value reads back changed");
    }
    return 0;
}
