// Makes the one QApplication that window tests need; call ensureQtApp() before using widgets.
#include "support/qt_app.h"

#include <QApplication>
#include <cstdlib>

namespace testsupport {

QApplication& ensureQtApp() {
    static int argc = 1;
    static char name[] = "duomira_tests";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    static QApplication app(argc, argv);
    return app;
}

}  // namespace testsupport
