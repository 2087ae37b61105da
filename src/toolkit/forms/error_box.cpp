// SPDX-License-Identifier: GPL-3.0-or-later
// Where the messages of escaped exceptions go: a message box in the program, a recorder in
// tests.
#include "toolkit/forms/error_box.h"

#include <QMessageBox>

namespace toolkit {

void MessageBoxErrorBox::show(const QString& caption, const QString& message) {
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok);
    box.exec();
}

}  // namespace toolkit
