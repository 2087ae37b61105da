// SPDX-License-Identifier: GPL-3.0-or-later
// TForm: a top-level window with a caption, a designed client size, a colour and a creation
// handler; shown normally or modally.
#pragma once

#include <QColor>
#include <QWidget>

class QEventLoop;

namespace toolkit {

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

private:
    void centreOnScreen();

    bool screenCenter_ = true;
    int modalResult_ = 0;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace toolkit
