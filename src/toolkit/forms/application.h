// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: title, the services it hands its forms, forms in creation order,
// the event loop, the error box.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "services/clock.h"
#include "services/game_chance.h"
#include "services/random_source.h"
#include "toolkit/forms/accessible_grid.h"
#include "toolkit/forms/error_box.h"
#include "toolkit/forms/screens.h"

class QApplication;

namespace toolkit {

class TForm;
class SettingsStore;

// Makes the store of a section of stored settings.
using SettingsStoreFactory =
    std::function<std::unique_ptr<SettingsStore>(const std::string& section)>;

// What a form is given when it is made: time, chance, the error box, the screens and, where the
// program's own are not wanted (tests), the stored settings and where accessibility events go.
struct Services {
    services::Clock& clock;
    services::RandomSource& random;
    ErrorBox& errors;
    // Empty: the current user's store (makeUserSettingsStore).
    SettingsStoreFactory settings = {};
    // Empty: Qt's accessibility.
    AccessibilityEventSink accessibilityEvents = {};
    // The screens as the program started (connectedScreens); empty when none is known.
    std::vector<ScreenArea> screens = {};
    // Where deals and the computer's choices come from; null: `random` for both, in the order
    // drawn (the program hands its numbered deals).
    services::GameChance* chance = nullptr;
    // The user's own data folder of the program, ending in '/', as the environment named it at
    // start-up; empty: the user has none.
    QString userDataFolder = {};
};

class TApplication {
public:
    // Wraps the program's QApplication; the program passes the real services, tests fakes.
    TApplication(QApplication& qt, const Services& services);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize() {}
    bool MainFormOnTaskBar = false;
    QString Title;

    // Makes a form (handing it the services when it takes them), stores it in ref and runs its
    // creation handler; the first form made is the main window, whose closing ends Run.
    template <class Form>
    void CreateForm(Form*& ref) {
        if constexpr (std::is_constructible_v<Form, const Services&>) {
            ref = new Form(services_);
        } else {
            ref = new Form();
        }
        adopt(ref);
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main window and handles events until it is closed.
    int Run();

    // Shows the exception's message in the error box, captioned with Title.
    void ShowException(const std::exception& error);
    void ShowException(const QString& message);

private:
    void adopt(TForm* form);

    QApplication& qt_;
    Services services_;
    TForm* mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The program's application object; null before it is made.
extern TApplication* Application;

// Runs a handler; an exception that leaves it is shown in the error box and the program goes on.
void guarded(const std::function<void()>& handler);

}  // namespace toolkit
