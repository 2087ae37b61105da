// TPaintBox: the paint surface. It shows the last frame its paint handler drew, and draws a
// new one at once when asked.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace toolkit {

class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    int Width() const { return width(); }
    int Height() const { return height(); }

    // Called whenever the surface must be drawn; it ends by handing a frame to Present.
    std::function<void()> OnPaint;
    // A press of any mouse button, also the second press of a double click; X, Y in pixels.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y)>
        OnMouseDown;
    // A key pressed while the surface has the keyboard focus; true when it was used, else the
    // key goes on to the window.
    std::function<bool(int key, Qt::KeyboardModifiers shift)> OnKeyDown;
    // The surface has gained the keyboard focus.
    std::function<void()> OnEnter;

    // Puts a finished frame on the screen: at once outside a platform paint, or as the
    // result of the paint in progress.
    void Present(const QImage& frame);
    const QImage& LastFrame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QImage frame_;
    bool inPlatformPaint_ = false;
    bool presenting_ = false;
};

}  // namespace toolkit
