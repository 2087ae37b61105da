// SPDX-License-Identifier: GPL-3.0-or-later
// TForm: a top-level window with a caption, a designed client size, a colour and a creation
// handler; shown normally or modally.
#include "toolkit/forms/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "toolkit/forms/form_role.h"

namespace toolkit {

// Centres a window on its screen at first showing and runs it modally on a nested event loop.
// Centring takes two passes: showEvent places the window with the frame margins known so far, then
// an event filter waits for the native window's first exposure and centreByFrame repeats the
// placement with the margins known by then. Hiding is what ends a modal run: SetModalResult stores
// the result and hides, and hideEvent hands that result to the loop in ShowModal.
TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    exposeFormRoles();
}

TForm::~TForm() {
    if (modalLoop_) {
        modalLoop_->exit(0);
    }
}

void TForm::SetColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

// The client shrinks to fit the area less the frame, but never below the minimum. In a 1000x800
// area at 0,0, a 400x300 client with margins 10 left, right and bottom and 30 top has a 420x340
// outer size; the centre 499,399 puts its corner at 289,229 and the client at 299,259. An outer
// size too large for the area starts at its left or top edge, so the title bar stays reachable.
QRect centredClientRect(const QRect& area, QSize client, const QMargins& frame, QSize minimum) {
    const QSize margins(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize fitted = client.boundedTo(area.size() - margins).expandedTo(minimum);
    const QSize outer = fitted + margins;
    const QPoint corner(std::max(area.left(), area.center().x() - outer.width() / 2),
                        std::max(area.top(), area.center().y() - outer.height() / 2));
    return {corner + QPoint(frame.left(), frame.top()), fitted};
}

void TForm::showEvent(QShowEvent* event) {
    if (screenCenter_ && !event->spontaneous()) {
        centreOnScreen();
        centreWhenFramed();
        // As on the desktop the window was made for: centred once, then left where it was put.
        screenCenter_ = false;
    }
    QWidget::showEvent(event);
}

void TForm::centreOnScreen() {
    if (isMinimized()) {
        return;
    }
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QSize client = isMaximized() ? normalGeometry().size() : size();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect normal =
        centredClientRect(screen->availableGeometry(), client, frame, minimumSize());
    // The maximised state is dropped so that the geometry set below is the normal one;
    // centreByFrame restores it.
    if (isMaximized()) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        maximiseWhenFramed_ = true;
    }
    setGeometry(normal);
}

void TForm::centreWhenFramed() {
    QWindow* window = windowHandle();
    if (!window || isMinimized()) {
        return;
    }
    awaitingFrame_ = window;
    window->installEventFilter(this);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == awaitingFrame_ && event->type() == QEvent::Expose &&
        awaitingFrame_->isExposed()) {
        awaitingFrame_->removeEventFilter(this);
        awaitingFrame_.clear();
        // Not from inside the window system's event: the geometry changes.
        QTimer::singleShot(0, this, &TForm::centreByFrame);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::centreByFrame() {
    if (!isVisible()) {
        return;
    }
    // A window maximised or minimised in the meantime is not moved.
    if (windowState() == Qt::WindowNoState) {
        centreOnScreen();
    }
    if (maximiseWhenFramed_) {
        maximiseWhenFramed_ = false;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}

void TForm::hideEvent(QHideEvent* event) {
    // Hidden before it was up: it is shown again where it was left, as after any showing.
    if (awaitingFrame_) {
        awaitingFrame_->removeEventFilter(this);
        awaitingFrame_.clear();
    }
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, such as minimising, and must not end the
    // modal run.
    if (modalLoop_ && !event->spontaneous()) {
        modalLoop_->exit(modalResult_);
    }
}

int TForm::ShowModal() {
    modalResult_ = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    const int result = loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    return result;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    // Zero leaves the form open.
    if (result != 0) {
        hide();
    }
}

}  // namespace toolkit
