// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the score lines, and the measuring in it that the board's layout uses.
#include "view/score_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <optional>

namespace view {

namespace {

// The score font and its metrics, made for one logical resolution of the screen.
struct ScoreFont {
    qreal dpi;
    QFont font;
    QFontMetrics metrics;
};

qreal screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96;
}

ScoreFont makeScoreFont(qreal dpi) {
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // Pixels rather than points, so the size does not depend on the device drawn on.
    font.setPixelSize(std::max(1, qRound(8 * dpi / 72)));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return {dpi, font, QFontMetrics(font)};
}

// Every paint and every press measures the score lines: the font is made once, not each time.
const ScoreFont& currentScoreFont() {
    static std::optional<ScoreFont> made;
    const qreal dpi = screenDpi();
    if (!made || made->dpi != dpi) {
        made.emplace(makeScoreFont(dpi));
    }
    return *made;
}

}  // namespace

const QFont& scoreFont() {
    return currentScoreFont().font;
}

int scoreTextWidth(const QString& text) {
    return currentScoreFont().metrics.horizontalAdvance(text);
}

int scoreTextHeight(const QString&) {
    // Like the platform's text extent: the font's full line height whatever the text.
    return currentScoreFont().metrics.height();
}

}  // namespace view
