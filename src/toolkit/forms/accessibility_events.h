// Where the toolkit's accessibility events go.
#pragma once

class QAccessibleEvent;

namespace toolkit {

// Hands `event` to Qt's accessibility, or to the sink a test has set
// (setAccessibilityEventSink).
void raiseAccessibilityEvent(QAccessibleEvent& event);

}  // namespace toolkit
