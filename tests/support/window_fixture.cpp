// SPDX-License-Identifier: GPL-3.0-or-later
// A main window on the offscreen platform in virtual time, with the error box and the result
// message recorded instead of shown.
#include "support/window_fixture.h"

#include <QApplication>
#include <QTest>

#include "app/main_form.h"
#include "support/qt_app.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/paint_box.h"
#include "toolkit/settings/ini_settings_store.h"

namespace testsupport {

// Runs the real main window on test services: virtual time, scripted draws, a recording error box
// and a settings file in a temporary folder. The constructor makes the QApplication first and the
// toolkit application on top of it. makeMainForm() then creates the window and puts recorders in
// place of its dialogs. It has to be called before cellRect(), cellCentre() and press(), which all
// go through form, null until then.
WindowFixture::WindowFixture(toolkit::AccessibilityEventSink accessibilityEvents) {
    QApplication& qt = ensureQtApp();
    // Each call makes a new store, but all of them use the same file, so sections share it.
    const auto settings = [this](const std::string& section) {
        return std::make_unique<toolkit::IniSettingsStore>(
            config.filePath(QStringLiteral("duomira.ini")), section);
    };
    application = std::make_unique<toolkit::TApplication>(
        qt, toolkit::Services{clock, random, errors, settings, std::move(accessibilityEvents)});
    application->Title = QStringLiteral("Duomira");
}

WindowFixture::~WindowFixture() {
    application.reset();  // the forms go first, their timers with them
}

TMainForm& WindowFixture::makeMainForm(bool show) {
    application->CreateForm(MainForm);
    form = MainForm;
    // The handlers are set before the window is shown. Each entry reads "title|text".
    form->ShowGameResult = [this](const QString& title, const QString& text,
                                  const QString& details) {
        results << title + QLatin1Char('|') + text;
        resultDetails << details;
    };
    form->ChooseFolder = [this] { return chosenFolder; };
    form->ShowPassedOver = [this](const QString& title, const QString& text) {
        passedOver << title + QLatin1Char('|') + text;
    };
    if (show) {
        form->show();
        // Handles the events that showing has queued before a test asks for positions or presses.
        QApplication::processEvents();
    }
    return *form;
}

view::CellRect WindowFixture::cellRect(int x, int y) const {
    return form->boardLayout().cell(x, y);
}

QPoint WindowFixture::cellCentre(int x, int y) const {
    const view::CellRect r = cellRect(x, y);
    // Halves are cut off: a card from 10 to 78 has its centre at 44.
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void WindowFixture::press(QPoint at, Qt::MouseButton button) {
    // The point is in PaintBox1's own coordinates, the same ones cellCentre() gives.
    QTest::mousePress(form->PaintBox1, button, {}, at);
    QTest::mouseRelease(form->PaintBox1, button, {}, at);
}

}  // namespace testsupport
