// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar from the keyboard, as on other desktops: F10 opens the first menu and Alt on
// its own highlights the bar, whatever the style does by default. No caption changes.
#include "toolkit/forms/menu_keyboard.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>
#include <QWindow>
#include <memory>
#include <utility>

namespace toolkit {

namespace {

// The application's style with two differences: Alt alone moves into the menu bar (Qt's menu
// bar asks this of the style at each Alt press), and the menu chosen there with the keyboard
// is drawn highlighted, as an open one is (Fusion shows it only while its menu is open).
class AltKeyNavigationStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && item->state.testFlag(State_Selected) && widget &&
            widget->hasFocus()) {
            QStyleOptionMenuItem chosen(*item);
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Puts the bar into the state Alt pressed and released alone gives: the bar holds the keyboard
// focus until its menus close, and then hands it back. Qt offers that state only to the Alt
// key's events, which the bar watches for in its event filter; it is handed the three a
// keyboard brings. Opening a menu without that state leaves the focus on the window's widget,
// which gets it back for a moment whenever Left or Right moves to another menu, so a screen
// reader announces that widget instead of the menu.
void enterKeyboardState(QMenuBar& bar) {
    if (bar.hasFocus()) {
        return;  // already there; a second Alt would leave
    }
    QObject& watcher = bar;  // the filter is public as a QObject's
    QWidget* focused = bar.window()->focusWidget();
    // As X11 reports them: the press before Alt counts as held, the release after.
    const std::pair<QEvent::Type, Qt::KeyboardModifiers> keyboard[] = {
        {QEvent::ShortcutOverride, Qt::NoModifier},
        {QEvent::KeyPress, Qt::NoModifier},
        {QEvent::KeyRelease, Qt::AltModifier}};
    for (const auto& [type, modifiers] : keyboard) {
        QKeyEvent alt(type, Qt::Key_Alt, modifiers);
        watcher.eventFilter(focused, &alt);
    }
}

// Keys that come to a menu after it has closed go where a key typed now goes. A screen reader's
// bridge holds each key until the reader has seen it and then hands it to the window it was
// first meant for: on a busy machine a second Escape, typed while the first was held, comes to
// the menu the first one closed, and the bar stays highlighted.
class LateKeyForwarder final : public QObject {
public:
    explicit LateKeyForwarder(QMenuBar& bar) : QObject(&bar), bar_(bar) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!key || !menu || menu->isVisible()) {
            return false;
        }
        // The window with the focus passes it on to an open menu or its focused widget, and
        // drops it while a dialog blocks that window, as it does a key typed now.
        QWindow* now = QGuiApplication::focusWindow();
        if (!now || now == menu->windowHandle()) {
            now = bar_.window()->windowHandle();
        }
        if (now) {
            const std::unique_ptr<QEvent> late(event->clone());
            QCoreApplication::sendEvent(now, late.get());
        }
        return true;
    }

private:
    QMenuBar& bar_;
};

// Alt pressed and released alone toggles the bar once, however late a screen reader hands the
// keys on. Qt's bar toggles when it sees Alt released after the press's shortcut check. While a
// reader listens, Qt sends the live keys through that check and the bar, then holds each key
// until the reader has seen it and posts it again, and a posted press is checked once more. On a
// busy machine the posted press came after the live release: the bar was selected, the second
// check armed it again, and the posted release left it. A check that does not come from a live
// key (not spontaneous where it starts, at the focused widget) is not passed on.
class RepeatedAltCheckFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the application passes here: the cheap tests first.
        if (event->type() != QEvent::ShortcutOverride || event->spontaneous() ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget != widget->window()->focusWidget()) {
            return false;
        }
        event->accept();  // or Qt hands it on to the window, where the bar waits for it
        return true;
    }
};

}  // namespace

void enableMenuKeyboard(QMenuBar& bar) {
    auto* style = new AltKeyNavigationStyle;
    style->setParent(&bar);  // a widget does not own its style
    bar.setStyle(style);

    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
        if (!bar.actions().isEmpty()) {
            enterKeyboardState(bar);
            bar.setActiveAction(bar.actions().constFirst());
        }
    });

    qApp->installEventFilter(new RepeatedAltCheckFilter(&bar));

    auto* forwarder = new LateKeyForwarder(bar);
    for (QAction* action : bar.actions()) {
        if (QMenu* menu = action->menu()) {
            menu->installEventFilter(forwarder);
        }
    }
}

}  // namespace toolkit
