// TPaintBox: the paint surface. It shows the last frame its paint handler drew, and draws a
// new one at once when asked.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "services/clock.h"

namespace toolkit {

class TPaintBox : public QWidget {
    Q_OBJECT

public:
    // During a hold of the clock, the last frame is shown again.
    TPaintBox(QWidget* parent, const services::Clock& clock);

    int Width() const { return width(); }
    int Height() const { return height(); }

    // Called whenever the surface must be drawn; it ends by handing a frame to Present.
    std::function<void()> OnPaint;
    // A press of any mouse button, also the second press of a double click; X, Y in pixels.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y)>
        OnMouseDown;

    // Puts a finished frame on the screen: at once outside a platform paint, or as the
    // result of the paint in progress.
    void Present(const QImage& frame);
    const QImage& LastFrame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const services::Clock& clock_;
    QImage frame_;
    bool inPlatformPaint_ = false;
    bool presenting_ = false;
};

}  // namespace toolkit
