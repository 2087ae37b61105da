// SPDX-License-Identifier: GPL-3.0-or-later
// Sentences handed to a screen reader to speak at once: each a notification of its own in a
// status line of a widget, shown the moment it is made and never changed after.
#pragma once

#include <QAccessible>
#include <QString>
#include <deque>

#include "toolkit/forms/accessibility_events.h"

class QWidget;

namespace toolkit {

class SpokenNotices {
public:
    SpokenNotices(QWidget& owner, AccessibilityEventSink sink);
    ~SpokenNotices();
    SpokenNotices(const SpokenNotices&) = delete;
    SpokenNotices& operator=(const SpokenNotices&) = delete;

    // Shows a notification reading `text` in the status line, so a reader speaks it. A
    // reader reads a notification some time after it was shown: it keeps its text, and the
    // last few stay readable, however fast the next ones come.
    void show(const QString& text);

private:
    QWidget& owner_;
    AccessibilityEventSink sink_;
    QAccessible::Id statusLine_ = 0;
    std::deque<QAccessible::Id> shown_;
};

}  // namespace toolkit
