// SPDX-License-Identifier: GPL-3.0-or-later
// The screens as a plain list, so what is sized for them is a function of that list.
#pragma once

#include <QSize>
#include <QtGlobal>
#include <vector>

namespace toolkit {

// A screen's available area (without panels and docks) in logical pixels, and its device pixel
// ratio.
struct ScreenArea {
    QSize available;
    qreal devicePixelRatio = 1;
};

// The screens connected now; empty when the platform has none.
std::vector<ScreenArea> connectedScreens();

}  // namespace toolkit
