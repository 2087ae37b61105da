// SPDX-License-Identifier: GPL-3.0-or-later
// Where the messages of escaped exceptions go: a message box in the program, a recorder in
// tests.
#pragma once

#include <QString>

namespace toolkit {

class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    virtual void show(const QString& caption, const QString& message) = 0;
};

// The platform's message box with the error icon.
class MessageBoxErrorBox final : public ErrorBox {
public:
    void show(const QString& caption, const QString& message) override;
};

}  // namespace toolkit
