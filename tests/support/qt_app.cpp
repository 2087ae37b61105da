// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the one QApplication that window tests need; call ensureQtApp() before using widgets.
#include "support/qt_app.h"

#include <QApplication>
#include <QInputDevice>
#include <cstdlib>

namespace testsupport {

QApplication& ensureQtApp() {
    static int argc = 1;
    static char name[] = "duomira_tests";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // The device registry must outlive the application, which deletes the simulated mouse and
    // keyboard at exit; made first, it is destroyed last.
    (void)QInputDevice::devices();
    static QApplication app(argc, argv);
    return app;
}

}  // namespace testsupport
