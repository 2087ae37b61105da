// SPDX-License-Identifier: GPL-3.0-or-later
// Menu items with a check mark as assistive technology sees them: checkable, marked or not.
//
// Qt's own menus ask for an action's interface before they make one of their own, so an
// interface made here for a checkable action takes the place of Qt's, for that action only.
// Its state says checkable, which Qt 6.4's bridge does not pass on to AT-SPI; its description
// says so in words while the item is unmarked, which Orca 43 reads after the item's name.
#include "toolkit/forms/check_menu_items.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>

namespace toolkit {

namespace {

QMenu* menuOf(const QAction& action) {
    for (QObject* owner : action.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            return menu;
        }
    }
    return nullptr;
}

// A caption as it reads: "&&" is an ampersand, a single & only marks the next letter.
QString withoutMnemonics(QString caption) {
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return caption.replace(mark, QStringLiteral("\\1"));
}

// A leaf item of a menu whose action can carry a check mark.
class CheckMenuItemInterface final : public QAccessibleInterface,
                                     public QAccessibleActionInterface {
public:
    explicit CheckMenuItemInterface(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && menuOf(*action_); }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!action_) {
            return {};
        }
        if (t == QAccessible::Name) {
            return withoutMnemonics(action_->text());
        }
        if (t == QAccessible::Description && !action_->isChecked()) {
            // Qt 6.4 hands no reader the checkable state, so an unmarked item would sound
            // like a command; readers say "ausgewählt" for a marked one themselves.
            return QStringLiteral("nicht ausgewählt");
        }
        if (t == QAccessible::Accelerator) {
            return action_->shortcut().toString(QKeySequence::NativeText);
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenu* m = menu();
        if (!m) {
            return {};
        }
        const QRect r = m->actionGeometry(action_);
        return {m->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        QMenu* m = menu();
        if (!m) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m->isVisible() || !action_->isVisible();
        s.focused = m->activeAction() == action_;
        s.disabled = !action_->isEnabled();
        s.checkable = true;
        s.checked = action_->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && action_ && action_->isEnabled()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* menu() const { return action_ ? menuOf(*action_) : nullptr; }

    QPointer<QAction> action_;
};

QAccessibleInterface* checkMenuItemFactory(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (!action || !action->isCheckable() || action->menu() || !menuOf(*action)) {
        return nullptr;  // Qt's own interface
    }
    return new CheckMenuItemInterface(action);
}

}  // namespace

void exposeCheckMenuItems() {
    static const bool installed = [] {
        QAccessible::installFactory(checkMenuItemFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace toolkit
