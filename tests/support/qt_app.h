// Makes the one QApplication that window tests need; call ensureQtApp() before using widgets.
#pragma once

class QApplication;

namespace testsupport {

QApplication& ensureQtApp();

}  // namespace testsupport
