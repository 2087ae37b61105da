// SPDX-License-Identifier: GPL-3.0-or-later
// Forms as assistive technology sees them: a frame, or a dialog when the form is one.
#include "toolkit/forms/form_role.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "toolkit/forms/form.h"

namespace toolkit {

namespace {

QAccessibleInterface* formFactory(const QString&, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    if (!form || !form->isWindow()) {
        return nullptr;
    }
    return new QAccessibleWidget(
        form, form->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

void exposeFormRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace toolkit
