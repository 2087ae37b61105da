// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/forms/accessibility_events.h"

#include <QAccessible>

namespace toolkit {

// Routes an event to the sink if one is set, otherwise to Qt, passing the caller's own object
// uncopied.
void raiseAccessibilityEvent(const AccessibilityEventSink& sink, QAccessibleEvent& event) {
    if (sink) {
        sink(&event);
    } else {
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace toolkit
