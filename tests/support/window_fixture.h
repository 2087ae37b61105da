// SPDX-License-Identifier: GPL-3.0-or-later
// A main window on the offscreen platform in virtual time, with the error box and the result
// message recorded instead of shown.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "services/virtual_clock.h"
#include "support/scripted_random.h"
#include "toolkit/forms/application.h"
#include "view/board_layout.h"

class TMainForm;

namespace testsupport {

class RecordingErrorBox final : public toolkit::ErrorBox {
public:
    void show(const QString& caption, const QString& message) override {
        captions << caption;
        messages << message;
    }
    QStringList captions;
    QStringList messages;
};

class WindowFixture {
public:
    // The window's accessibility events go to `accessibilityEvents` when it is given.
    explicit WindowFixture(toolkit::AccessibilityEventSink accessibilityEvents = {});
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Makes the main window as the program does and shows it.
    TMainForm& makeMainForm(bool show = true);

    // Cell (x, y)'s card rectangle on the paint surface as it is now, and its centre.
    view::CellRect cellRect(int x, int y) const;
    QPoint cellCentre(int x, int y) const;
    // A press and release of the button on the paint surface, delivered at once.
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton);

    // Stored settings go to a folder of this fixture's own.
    QTemporaryDir config;
    services::VirtualClock clock;
    ScriptedRandom random{4711};
    RecordingErrorBox errors;
    QStringList results;
    QStringList resultDetails;  // the smaller print below each result
    // The folder the chooser gives when "Eigene Bilder..." asks (none: the player cancels), and
    // the messages about photos passed over.
    QString chosenFolder;
    QStringList passedOver;
    std::unique_ptr<toolkit::TApplication> application;
    TMainForm* form = nullptr;
};

}  // namespace testsupport
