// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the score lines, and the measuring in it that the board's layout uses.
#include "view/score_font.h"

#include <QFontDatabase>
#include <algorithm>

namespace view {

namespace {

QFont makeScoreFont(qreal dpi) {
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // Pixels rather than points, so the size does not depend on the device drawn on.
    font.setPixelSize(std::max(1, qRound(8 * dpi / 72)));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

}  // namespace

ScoreFont::ScoreFont(qreal logicalDpi)
    : dpi_(logicalDpi), font_(makeScoreFont(logicalDpi)), metrics_(font_) {}

int ScoreFont::textWidth(const QString& text) const {
    return metrics_.horizontalAdvance(text);
}

int ScoreFont::textHeight(const QString&) const {
    // Like the platform's text extent: the font's full line height whatever the text.
    return metrics_.height();
}

}  // namespace view
