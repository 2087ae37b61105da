// SPDX-License-Identifier: GPL-3.0-or-later
// TFormStorage: keeps a window's placement and a few of its settings between runs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/settings/settings_store.h"
#include "toolkit/settings/window_placement.h"

class QWidget;

namespace toolkit {

class QtWindowPlacement;

// A stored true/false setting: "Component.Property", stored under "Component_Property".
struct StoredProp {
    std::string name;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// Restores the window's state and placement and the stored settings when the window is first
// shown, and saves them when a close goes ahead or, failing that, when the storage goes away.
//
// Restore: a "FormVersion" below 0 applies nothing. Positions come from "MinMaxPos(WxH)" and
// "NormPos(WxH)" for the current primary screen, or from the plain names when those are
// missing or empty; they are applied when found, when "PixelsPerInch" equals the screen's
// (a missing or unreadable one counts as equal) and when the normal rectangle's right is past
// its left. Numbers are separated by commas or blanks; a missing or unreadable one keeps the
// window's value. "ShowCmd" 3 maximises; 2, 6 and 7 show normal and then minimise; anything
// else shows normal. A stored setting takes "True" or "False" in any case, blanks around;
// any other text leaves it alone. Last, the maximised position becomes minus the frame size.
//
// Save: every value in one go, in this order: FormVersion, Flags, ShowCmd, PixelsPerInch,
// MinMaxPos(WxH), MinMaxPos, NormPos(WxH), NormPos, Visible, then the stored settings. A
// setting changed during the run may be written at once (storeSettings); the close still
// writes everything.
class TFormStorage : public QObject {
    Q_OBJECT

public:
    // The restore and save over the given store and window; the caller drives the lifecycle.
    TFormStorage(SettingsStore& store, PlacementTarget& target, std::vector<StoredProp> props);

    // Takes over the show and close events of a top-level form and saves at its destruction
    // (see ~TFormStorage) and when the session manager asks for the program's data. The store
    // defaults to the user's store for this program, in the section named after the form's
    // class without namespace (Q_OBJECT makes it the form's own: "TMainForm").
    TFormStorage(QWidget* form, std::vector<StoredProp> props,
                 std::unique_ptr<SettingsStore> store = nullptr);

    // The save at the form's destruction, if nothing was saved since the restore. The form
    // must still be whole: keep the storage as a member declared after everything its
    // getters read, so it is destroyed first.
    ~TFormStorage() override;

    TFormStorage(const TFormStorage&) = delete;
    TFormStorage& operator=(const TFormStorage&) = delete;

    // The lifecycle. Shown restores once per run; the other two save only after a restore.
    void formShowing();
    void formClosed();      // a close that goes ahead: saves with "Visible" "0"
    void formDestroying();  // saves with "Visible" "1" unless saved since the restore

    // The algorithm itself.
    void restore();
    void save(bool visible);
    // Writes the stored settings (not the placement) at once: called when one changes, so the
    // change outlives a session that ends without a close. Only after a restore, as a save.
    void storeSettings();

    // The smallest client size a restored window gets (see QtWindowPlacement); only for the
    // storage of a form.
    void setSmallestRestoredSize(QSize client);

    bool restored() const { return restored_; }
    // The stored version of the layout.
    static constexpr int kVersion = 0;
    // "Component.Property" -> "Component_Property".
    static std::string valueName(const std::string& prop);
    // "NormPos" -> "NormPos(1920x1080)".
    static std::string screenName(const std::string& name, QSize screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<SettingsStore> ownedStore_;
    std::unique_ptr<QtWindowPlacement> ownedTarget_;
    SettingsStore* store_;
    PlacementTarget* target_;
    std::vector<StoredProp> props_;
    QPointer<QWidget> form_;
    bool restored_ = false;
    bool savedSinceRestore_ = false;
};

}  // namespace toolkit
