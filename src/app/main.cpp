// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the application object, the main window and the Info dialog.
#include <QApplication>
#include <QIcon>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/about_box.h"
#include "app/main_form.h"
#include "services/game_chance.h"
#include "services/random_source.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/clock.h"
#include "toolkit/forms/error_box.h"
#include "view/own_pictures.h"

namespace {

// Qt aborts without a graphical session, with a message that names no way out.
bool displayMissing(int argc, char* argv[]) {
    const bool platformChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
                                std::any_of(argv, argv + argc, [](const char* arg) {
                                    return std::strcmp(arg, "-platform") == 0;
                                });
    return !platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (displayMissing(argc, argv)) {
        std::fputs(
            "duomira: Kein Bildschirm gefunden: Duomira braucht eine grafische Sitzung "
            "(X11 oder Wayland mit Xwayland), DISPLAY ist nicht gesetzt.\n"
            "duomira: no display found: Duomira needs a graphical session "
            "(X11, or Wayland with Xwayland); DISPLAY is not set.\n",
            stderr);
        return 1;
    }
    QApplication qt(argc, argv);
    // Our icon on every window and in the taskbar, in the sizes drawn for it; the desktop file
    // name lets the desktop match the windows to the menu entry.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/duomira/icons/duomira-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral(DUOMIRA_APP_ID));

    // The services the forms are handed: Qt's time, the program's numbered deals, the message
    // box, the screens the pictures are held for.
    // DUOMIRA_SEED=<number> starts the run's deal numbers from that seed instead of the clock;
    // DUOMIRA_DEAL=<number> deals every board of the run from that deal number, the one a
    // finished game's message names.
    toolkit::QtClock clock;
    const std::optional<std::uint64_t> seed =
        services::parseSeed(qEnvironmentVariable("DUOMIRA_SEED").toStdString());
    services::NumberedDeals deals(
        seed, services::parseSeed(qEnvironmentVariable("DUOMIRA_DEAL").toStdString()));
    toolkit::MessageBoxErrorBox errors;
    toolkit::TApplication application(qt, {.clock = clock,
                                           .random = deals.choices(),
                                           .errors = errors,
                                           .screens = toolkit::connectedScreens(),
                                           .chance = &deals,
                                           .userDataFolder = view::ownPictureFolder()});
    application.Initialize();
    application.MainFormOnTaskBar = true;
    application.Title = QStringLiteral("Duomira");
    application.CreateForm(MainForm);
    application.CreateForm(AboutBox);
    return application.Run();
}
