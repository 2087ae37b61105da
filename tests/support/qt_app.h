// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the one QApplication that window tests need; call ensureQtApp() before using widgets.
#pragma once

class QApplication;

namespace testsupport {

QApplication& ensureQtApp();

}  // namespace testsupport
