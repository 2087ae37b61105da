// The application object: title, forms in creation order, the event loop, the error box.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QApplication;

namespace toolkit {

class TForm;

// Where the messages of escaped exceptions go; tests install a recorder.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    virtual void show(const QString& caption, const QString& message) = 0;
};

class TApplication {
public:
    // Wraps an existing QApplication (tests) or makes one from the command line (the program).
    explicit TApplication(QApplication& qt);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize() {}
    bool MainFormOnTaskBar = false;
    QString Title;

    // Makes a form, stores it in ref and runs its creation handler; the first form made is
    // the main window, whose closing ends Run.
    template <class Form>
    void CreateForm(Form*& ref) {
        ref = new Form();
        adopt(ref);
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main window and handles events until it is closed.
    int Run();

    // Shows the exception's message in the error box, captioned with Title.
    void ShowException(const std::exception& error);
    void ShowException(const QString& message);
    // nullptr puts the real message box back.
    void setErrorBox(ErrorBox* box);

private:
    void adopt(TForm* form);

    QApplication& qt_;
    TForm* mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    ErrorBox* errorBox_ = nullptr;
};

// The program's application object; null before it is made.
extern TApplication* Application;

// Runs a handler; an exception that leaves it is shown in the error box and the program goes on.
void guarded(const std::function<void()>& handler);

}  // namespace toolkit
