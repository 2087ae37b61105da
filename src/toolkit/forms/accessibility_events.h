// SPDX-License-Identifier: GPL-3.0-or-later
// Where the toolkit's accessibility events go.
#pragma once

#include <functional>

class QAccessibleEvent;

namespace toolkit {

// To Qt's accessibility (empty, the program's) or, in tests, to a recorder, since Qt hands
// events on only while a reader is connected.
using AccessibilityEventSink = std::function<void(QAccessibleEvent* event)>;

// Hands `event` to `sink`, or to Qt's accessibility when there is none.
void raiseAccessibilityEvent(const AccessibilityEventSink& sink, QAccessibleEvent& event);

}  // namespace toolkit
