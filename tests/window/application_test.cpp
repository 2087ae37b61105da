// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: creation order, the error box for escaped exceptions, and a creation
// handler that fails half-way.
#include <gtest/gtest.h>

#include <QTimer>
#include <stdexcept>

#include "support/window_fixture.h"
#include "toolkit/forms/form.h"

namespace {

// Checks, through a form made by CreateForm, that an exception leaving FormCreate ends up in the
// fixture's recorded error messages and that later forms are still made. Each form leaves a trace
// of its handler, a step count or a flag, for the tests to read.
struct HalfMadeForm : toolkit::TForm {
    int steps = 0;
    void FormCreate() override {
        ++steps;
        throw std::runtime_error("Cannot open file \"/x/bild5.jpg\". No such file or directory");
    }
};

struct WorkingForm : toolkit::TForm {
    bool created = false;
    void FormCreate() override { created = true; }
};

TEST(Application, FailingCreationHandlerIsReportedAndStartUpGoesOn) {
    testsupport::WindowFixture fixture;
    HalfMadeForm* first = nullptr;
    WorkingForm* second = nullptr;
    // The pointer has to be set although the handler throws, because the form is read through it
    // below.
    fixture.application->CreateForm(first);
    fixture.application->CreateForm(second);
    EXPECT_EQ(first->steps, 1);
    EXPECT_TRUE(second->created) << "the next form is still made";
    EXPECT_EQ(fixture.application->MainForm(), first) << "the first form made is the main window";
    EXPECT_EQ(fixture.errors.captions, QStringList{"Duomira"});
    EXPECT_EQ(fixture.errors.messages,
              QStringList{"Cannot open file \"/x/bild5.jpg\". No such file or directory"});
}

TEST(Application, ClosingTheMainWindowEndsTheEventLoop) {
    testsupport::WindowFixture fixture;
    WorkingForm* main = nullptr;
    fixture.application->CreateForm(main);
    // The zero delay makes the close wait until Run() is processing events, so it is the running
    // loop that has to end.
    QTimer::singleShot(0, main, [main] { main->close(); });
    EXPECT_EQ(fixture.application->Run(), 0);
}

}  // namespace
