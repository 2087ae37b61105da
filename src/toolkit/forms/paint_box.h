// SPDX-License-Identifier: GPL-3.0-or-later
// TPaintBox: the paint surface. It shows the last frame its paint handler drew, and draws a
// new one at once when asked.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "services/clock.h"
#include "toolkit/drawing/bitmap.h"

namespace toolkit {

class TPaintBox : public QWidget {
    Q_OBJECT

public:
    // During a hold of the clock, the last frame is shown again.
    TPaintBox(QWidget* parent, const services::Clock& clock);

    // Logical pixels, as layout and mouse positions are given.
    int Width() const { return width(); }
    int Height() const { return height(); }
    // Device pixels to a logical pixel on the screen the surface is shown on now.
    qreal DevicePixelRatio() const { return devicePixelRatioF(); }

    // Called whenever the surface must be drawn; it draws into Frame() and ends with Present().
    std::function<void()> OnPaint;
    // A press of any mouse button, also the second press of a double click; X, Y in pixels.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y)>
        OnMouseDown;
    // A key pressed while the surface has the keyboard focus; true when it was used, else the
    // key goes on to the window.
    std::function<bool(int key, Qt::KeyboardModifiers shift)> OnKeyDown;
    // The surface has gained the keyboard focus.
    std::function<void()> OnEnter;

    // The one off-screen frame: it holds the last frame shown until the next paint draws over
    // it, and is reused while the surface keeps its size and ratio.
    TBitmap& Frame() { return frame_; }
    // Puts the finished frame on the screen: at once outside a platform paint, or as the
    // result of the paint in progress.
    void Present();
    const QImage& LastFrame() const { return frame_.image(); }

    // The size the surface is designed at, which the window's layout asks for.
    void SetDesignSize(QSize size);
    QSize sizeHint() const override { return designSize_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    const services::Clock& clock_;
    TBitmap frame_;
    QSize designSize_;
    bool inPlatformPaint_ = false;
    bool presenting_ = false;
};

}  // namespace toolkit
