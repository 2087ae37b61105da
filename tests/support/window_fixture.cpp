// A main window on the offscreen platform in virtual time, with the error box and the result
// message recorded instead of shown.
#include "support/window_fixture.h"

#include <QApplication>

#include "app/main_form.h"
#include "support/qt_app.h"

namespace testsupport {

std::int32_t ScriptedRandom::next(std::int32_t n) {
    if (!script.empty()) {
        const std::int32_t value = script.front();
        script.pop_front();
        return value % n;
    }
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(fallback);
}

WindowFixture::WindowFixture() {
    QApplication& qt = ensureQtApp();
    savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    toolkit::installClock(&clock);
    toolkit::setRandomSource(&random);
    application = std::make_unique<toolkit::TApplication>(qt);
    application->Title = QStringLiteral("Duomira");
    application->setErrorBox(&errors);
}

WindowFixture::~WindowFixture() {
    application.reset();  // the forms go first, their timers with them
    toolkit::setRandomSource(nullptr);
    toolkit::installClock(nullptr);
    if (savedConfigHome.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", savedConfigHome);
    }
}

TMainForm& WindowFixture::makeMainForm(bool show) {
    application->CreateForm(MainForm);
    form = MainForm;
    form->ShowGameResult = [this](const QString& title, const QString& text) {
        results << title + QLatin1Char('|') + text;
    };
    if (show) {
        form->show();
        QApplication::processEvents();
    }
    return *form;
}

}  // namespace testsupport
