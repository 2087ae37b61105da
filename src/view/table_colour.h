// SPDX-License-Identifier: GPL-3.0-or-later
// The green of the table: the main window's colour and the board's background.
#pragma once

#include <QColor>

namespace view {

inline const QColor clGreen(0, 128, 0);

}  // namespace view
