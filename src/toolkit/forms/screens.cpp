// SPDX-License-Identifier: GPL-3.0-or-later
// The screens as a plain list, so what is sized for them is a function of that list.
#include "toolkit/forms/screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace toolkit {

std::vector<ScreenArea> connectedScreens() {
    std::vector<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back({screen->availableSize(), screen->devicePixelRatio()});
    }
    return screens;
}

}  // namespace toolkit
