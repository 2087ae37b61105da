// TPaintBox: the paint surface. It shows the last frame its paint handler drew, and draws a
// new one at once when asked.
#include "toolkit/paint_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/application.h"
#include "toolkit/clock.h"

namespace toolkit {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // Every pixel is ours: nothing to erase first, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TPaintBox::Present(const QImage& frame) {
    frame_ = frame;
    if (!inPlatformPaint_) {
        presenting_ = true;
        repaint();  // synchronous: the frame is on the screen when this returns
        presenting_ = false;
    }
}

void TPaintBox::paintEvent(QPaintEvent* /*event*/) {
    // During a hold, and for a frame handed over directly, the last frame is shown again.
    if (!presenting_ && !inPlatformPaint_ && !clock().holding() && OnPaint) {
        inPlatformPaint_ = true;
        guarded(OnPaint);
        inPlatformPaint_ = false;
    }
    QPainter painter(this);
    if (frame_.width() < width() || frame_.height() < height()) {
        painter.fillRect(rect(), palette().window());
    }
    painter.drawImage(0, 0, frame_);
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
