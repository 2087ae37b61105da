// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: title, the services it hands its forms, forms in creation order,
// the event loop, the error box.
#include "toolkit/forms/application.h"

#include <QApplication>

#include "toolkit/forms/form.h"
#include "toolkit/forms/session_end.h"

namespace toolkit {

TApplication* Application = nullptr;

TApplication::TApplication(QApplication& qt, const Services& services)
    : qt_(qt), services_(services) {
    Application = this;
    qt_.setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    // Forms go in reverse order of creation, the main window last.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::adopt(TForm* form) {
    forms_.emplace_back(form);
    if (!mainForm_) {
        mainForm_ = form;
        QObject::connect(form, &TForm::closed, &qt_, [] { QCoreApplication::quit(); });
    }
    guarded([form] { form->FormCreate(); });
}

int TApplication::Run() {
    if (!mainForm_) {
        return 0;
    }
    // A signal that ends the session closes the main window as its close box does, so that
    // its stored settings are saved and the program ends normally.
    SessionEnd sessionEnd(services_.clock, [form = mainForm_] { form->close(); });
    mainForm_->show();
    return qt_.exec();
}

void TApplication::ShowException(const std::exception& error) {
    ShowException(QString::fromUtf8(error.what()));
}

void TApplication::ShowException(const QString& message) {
    services_.errors.show(Title, message);
}

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        if (Application) {
            Application->ShowException(error);
        } else {
            throw;
        }
    }
}

}  // namespace toolkit
