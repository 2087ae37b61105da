// SPDX-License-Identifier: GPL-3.0-or-later
// TForm: a top-level window with a caption, a designed client size, a colour and a creation
// handler; shown normally or modally.
#include "toolkit/forms/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "toolkit/forms/form_role.h"

namespace toolkit {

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

void TForm::showEvent(QShowEvent* event) {
    if (screenCenter_ && !event->spontaneous()) {
        centreOnScreen();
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
    const QRect area = screen->availableGeometry();
    const QSize client = isMaximized() ? normalGeometry().size() : size();
    QSize frame = frameGeometry().size();
    // Before the first show the frame is not known yet; the client size is the best guess.
    if (isMaximized() || frame.isEmpty() || !testAttribute(Qt::WA_WState_Created)) {
        frame = client;
    }
    // A window designed larger than the work area (a small screen at a large scale) is made to
    // fit it: centred at its full size, its title bar and menu would be off the screen.
    const QSize margins = frame - client;
    const QSize fitted = client.boundedTo(area.size() - margins).expandedTo(minimumSize());
    frame = fitted + margins;
    const QPoint centred(std::max(area.left(), area.center().x() - frame.width() / 2),
                         std::max(area.top(), area.center().y() - frame.height() / 2));
    if (!isMaximized()) {
        resize(fitted);
        move(centred);
        return;
    }
    // A window shown maximised is restored to its normal rectangle, which Qt (and the window
    // manager, from the window's first geometry) takes while the window is not maximised.
    const QRect normal(centred, fitted);
    const Qt::WindowStates states = windowState();
    setWindowState(states & ~Qt::WindowMaximized);
    setGeometry(normal);
    setWindowState(states);
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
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
    if (result != 0) {
        hide();
    }
}

}  // namespace toolkit
