// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the score lines, and the measuring in it that the board's layout uses.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace view {

// The system's general UI family, regular, 8 points at a screen's logical resolution (11 pixels
// at 96 dpi), with its metrics. Measuring and drawing both use it; the window makes one for the
// screen it is on, a test the one it needs.
class ScoreFont {
public:
    explicit ScoreFont(qreal logicalDpi);

    qreal dpi() const { return dpi_; }
    const QFont& font() const { return font_; }

    // Width and height of text in logical pixels; they need no canvas, so the layout is made
    // exactly as the paint draws.
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;

private:
    qreal dpi_;
    QFont font_;
    QFontMetrics metrics_;
};

}  // namespace view
