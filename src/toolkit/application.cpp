// The application object: title, forms in creation order, the event loop, the error box.
#include "toolkit/application.h"

#include <QApplication>
#include <QMessageBox>

#include "toolkit/form.h"

namespace toolkit {

// Owns the forms, runs the event loop and turns exceptions that escape a handler into an error
// box. The first form adopted becomes the main window, which Run needs. Creation handlers go
// through guarded, which reports through this pointer.
TApplication* Application = nullptr;

namespace {

class MessageBoxErrorBox final : public ErrorBox {
public:
    void show(const QString& caption, const QString& message) override {
        QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok);
        box.exec();
    }
};

}  // namespace

TApplication::TApplication(QApplication& qt) : qt_(qt) {
    Application = this;
    // The loop ends through the main form's closed signal, connected in adopt, rather than when
    // the last visible window goes.
    qt_.setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    // Forms go in reverse order of creation, the main window last.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    // Cleared after the forms, whose destructors can still reach it, and left alone if it points
    // to another object.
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
    // The form is already stored, so when FormCreate throws a std::exception the form stays owned
    // and the message is shown.
    guarded([form] { form->FormCreate(); });
}

int TApplication::Run() {
    if (!mainForm_) {
        return 0;
    }
    mainForm_->show();
    return qt_.exec();
}

void TApplication::ShowException(const std::exception& error) {
    ShowException(QString::fromUtf8(error.what()));
}

void TApplication::ShowException(const QString& message) {
    static MessageBoxErrorBox messageBox;
    ErrorBox& box = errorBox_ ? *errorBox_ : static_cast<ErrorBox&>(messageBox);
    box.show(Title, message);
}

void TApplication::setErrorBox(ErrorBox* box) {
    errorBox_ = box;
}

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        if (Application) {
            Application->ShowException(error);
        } else {
            // With no application object to report to, the same exception goes on to the caller.
            throw;
        }
    }
}

}  // namespace toolkit
