// SPDX-License-Identifier: GPL-3.0-or-later
// Sentences handed to a screen reader to speak at once: each a notification of its own in a
// status line of a widget, shown the moment it is made and never changed after.
//
// Why notifications: Qt 6.4 sends a changed name or description as a reference, which a
// reader reads only later, when the text may have moved on, and Orca 43 presents such changes
// only for the object with the focus and never for table cells. A notification that is
// shown is spoken by Orca wherever the focus is; one in a status line without its role name.
#include "toolkit/forms/spoken_notices.h"

#include <QWidget>

#include "toolkit/forms/accessibility_events.h"

namespace toolkit {

namespace {

// How many notifications stay readable after they were shown: far more than a reader lags
// behind, even on a loaded machine.
constexpr std::size_t kKeptNotices = 32;

// A leaf under `parent`, outside its parent's list of children: a reader finds it through the
// event that shows it and reaches its ancestors from it.
class DetachedInterface : public QAccessibleInterface {
public:
    DetachedInterface(QAccessible::Id parent, QAccessible::Role role, QString name, QRect rect)
        : parent_(parent), role_(role), name_(std::move(name)), rect_(rect) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::accessibleInterface(parent_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? name_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return rect_; }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QAccessible::Id parent_;
    QAccessible::Role role_;
    QString name_;
    QRect rect_;
};

QRect onScreen(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

}  // namespace

SpokenNotices::SpokenNotices(QWidget& owner, AccessibilityEventSink sink)
    : owner_(owner), sink_(std::move(sink)) {}

SpokenNotices::~SpokenNotices() {
    for (const QAccessible::Id id : shown_) {
        QAccessible::deleteAccessibleInterface(id);
    }
    if (statusLine_ != 0) {
        QAccessible::deleteAccessibleInterface(statusLine_);
    }
}

void SpokenNotices::show(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    if (statusLine_ == 0) {
        QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(&owner_);
        if (!owner) {
            return;
        }
        statusLine_ = QAccessible::registerAccessibleInterface(new DetachedInterface(
            QAccessible::uniqueId(owner), QAccessible::StatusBar, QString(), onScreen(owner_)));
    }
    auto* notice =
        new DetachedInterface(statusLine_, QAccessible::Notification, text, onScreen(owner_));
    shown_.push_back(QAccessible::registerAccessibleInterface(notice));
    QAccessibleEvent event(notice, QAccessible::ObjectShow);
    raiseAccessibilityEvent(sink_, event);
    while (shown_.size() > kKeptNotices) {
        QAccessible::deleteAccessibleInterface(shown_.front());
        shown_.pop_front();
    }
}

}  // namespace toolkit
