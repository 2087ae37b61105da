// SPDX-License-Identifier: GPL-3.0-or-later
// TPaintBox: the paint surface. It shows the last frame its paint handler drew, and draws a
// new one at once when asked.
#include "toolkit/forms/paint_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/drawing/canvas.h"
#include "toolkit/forms/application.h"

namespace toolkit {

TPaintBox::TPaintBox(QWidget* parent, const services::Clock& clock)
    : QWidget(parent), clock_(clock) {
    // Every pixel is ours: nothing to erase first, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TPaintBox::Present() {
    if (!inPlatformPaint_) {
        presenting_ = true;
        repaint();  // synchronous: the frame is on the screen when this returns
        presenting_ = false;
    }
}

bool TPaintBox::event(QEvent* event) {
    // Moved to a screen of another ratio: drawn afresh at that ratio (during a hold the last
    // frame is shown, scaled, until the next paint).
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    const bool ratioMayHaveChanged = event->type() == QEvent::DevicePixelRatioChange ||
                                     event->type() == QEvent::ScreenChangeInternal;
#else
    const bool ratioMayHaveChanged = event->type() == QEvent::ScreenChangeInternal;
#endif
    if (ratioMayHaveChanged) {
        update();
    }
    return QWidget::event(event);
}

void TPaintBox::SetDesignSize(QSize size) {
    designSize_ = size;
    updateGeometry();
}

void TPaintBox::paintEvent(QPaintEvent* /*event*/) {
    // During a hold, and for a frame handed over directly, the last frame is shown again.
    if (!presenting_ && !inPlatformPaint_ && !clock_.holding() && OnPaint) {
        inPlatformPaint_ = true;
        guarded(OnPaint);
        inPlatformPaint_ = false;
    }
    const QImage& frame = frame_.image();
    QPainter painter(this);
    // The frame names its ratio, so it covers its logical size: pixel for pixel at the screen's
    // ratio, scaled when it was drawn at another one.
    const qreal ratio = frame.devicePixelRatio();
    if (frame.width() < toDevicePixels(width(), ratio) ||
        frame.height() < toDevicePixels(height(), ratio)) {
        painter.fillRect(rect(), palette().window());
    }
    painter.drawImage(QPointF(0, 0), frame);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        const QPoint at = event->position().toPoint();
        guarded([&] { OnMouseDown(event->button(), event->modifiers(), at.x(), at.y()); });
    }
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
    // Qt has already delivered the second press as a press of its own.
}

void TPaintBox::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    if (OnKeyDown) {
        guarded([&] { used = OnKeyDown(event->key(), event->modifiers()); });
    }
    if (!used) {
        QWidget::keyPressEvent(event);
    }
}

void TPaintBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (OnEnter) {
        guarded(OnEnter);
    }
}

}  // namespace toolkit
