// SPDX-License-Identifier: GPL-3.0-or-later
// TBitBtnXP: the program's bitmap button, a push button with a small glyph beside its caption.
#pragma once

#include <QImage>
#include <QPushButton>

class QWidget;

// What a button of a standard kind brings along: caption, glyph, default and modal result.
enum class TBitBtnKind { bkCustom, bkOK };

// Modal results a button hands to its form when clicked.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;

class TBitBtnXP : public QPushButton {
    Q_OBJECT

public:
    explicit TBitBtnXP(QWidget* parent = nullptr);

    // The glyph strip holds numGlyphs square pictures side by side: normal, then disabled.
    void SetGlyph(const QImage& strip, int numGlyphs);
    const QImage& Glyph() const { return glyph_; }

    // bkOK: caption "OK", the green check mark, default button, modal result mrOk.
    void SetKind(TBitBtnKind kind);
    TBitBtnKind Kind() const { return kind_; }

    // Non-zero: a click hands this result to the button's form, which closes it.
    int ModalResult = mrNone;

    // Double buffering needs no switch: Qt draws every widget off screen before it shows it.

protected:
    // The button as the style draws it, with the focus frame whenever the button has the
    // focus: the style shows it only after a key has moved the focus, so the button a dialog
    // opens with looked the same with and without it.
    void paintEvent(QPaintEvent* event) override;

private:
    void handOverModalResult();

    QImage glyph_;
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
};

// The green check mark of OK buttons as a 16 x 16 strip pair: normal, then disabled.
QImage OkGlyph();

// Enter or Return on a form: presses the focused TBitBtnXP, else the form's default TBitBtnXP.
// Returns whether a button was pressed.
bool PressButtonForEnter(QWidget* form);
