// SPDX-License-Identifier: GPL-3.0-or-later
// TForm: a top-level window with a caption, a designed client size, a colour and a creation
// handler; shown normally or modally.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

class QEventLoop;
class QWindow;

namespace toolkit {

// The client rectangle of a window centred on the work area by its outer (frame) rectangle,
// made as small as the area needs (no smaller than minimum), its top left corner never off the
// area: so the title bar and the menu stay on the screen.
QRect centredClientRect(const QRect& area, QSize client, const QMargins& frame, QSize minimum);

class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The background colour of the client area.
    void SetColor(const QColor& color);
    // Centres the window on the screen's work area when it is next shown.
    void SetScreenCenter(bool centred) { screenCenter_ = centred; }
    bool ScreenCenter() const { return screenCenter_; }

    // The creation handler; runs once, after every component of the window exists.
    virtual void FormCreate() {}

    // Shows the form modally and returns its modal result once it is hidden again.
    int ShowModal();
    void SetModalResult(int result);
    int ModalResult() const { return modalResult_; }

signals:
    // The form was closed by the user or the program (the close went ahead).
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Centres the normal rectangle with the frame known now; the window system may frame the
    // window only once it is up (X11), so it is centred again then, by its real frame.
    void centreOnScreen();
    void centreWhenFramed();
    void centreByFrame();

    bool screenCenter_ = true;
    // Shown maximised without a normal rectangle of its own: shown normal first, so that its
    // normal frame is known and counted, and maximised once centred by it.
    bool maximiseWhenFramed_ = false;
    QPointer<QWindow> awaitingFrame_;
    int modalResult_ = 0;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace toolkit
