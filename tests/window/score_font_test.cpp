// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the score lines' font: family and size, made once, and the measuring the layout uses.
#include "view/score_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "support/qt_app.h"
#include "toolkit/drawing/canvas.h"

namespace view {
namespace {

class ScoreFontTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ensureQtApp(); }
};

TEST_F(ScoreFontTest, IsMadeOnce) {
    EXPECT_EQ(&scoreFont(), &scoreFont());
}

TEST_F(ScoreFontTest, IsTheGeneralFamilyAtEightPoints) {
    const QFont f = scoreFont();
    EXPECT_EQ(f.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    const qreal dpi = QGuiApplication::primaryScreen()
                          ? QGuiApplication::primaryScreen()->logicalDotsPerInchY()
                          : 96.0;
    EXPECT_EQ(f.pixelSize(), qRound(8 * dpi / 72));
    if (qFuzzyCompare(dpi, 96.0)) {
        EXPECT_EQ(f.pixelSize(), 11);
    }
    EXPECT_EQ(f.weight(), QFont::Normal);
    EXPECT_FALSE(f.italic());
}

TEST_F(ScoreFontTest, MeasuresGrowWithTheTextAndHeightIsTheLineHeight) {
    const QString nine = QStringLiteral(
        "Aufgedecke Paare "
        "Computer:9");
    const QString ten = QStringLiteral(
        "Aufgedecke Paare "
        "Computer:10");
    EXPECT_GT(scoreTextWidth(ten), scoreTextWidth(nine));
    EXPECT_EQ(scoreTextWidth(QString()), 0);
    EXPECT_GE(scoreTextHeight(QStringLiteral(" ")), 11);
    EXPECT_EQ(scoreTextHeight(QStringLiteral(" ")), scoreTextHeight(ten));
}

// The layout measures without a canvas; the painter draws on one set to the score font. Both
// must agree, or a press would miss the text and the card drawn beside it.
TEST_F(ScoreFontTest, MeasuresAsACanvasDrawingInIt) {
    toolkit::TCanvas canvas(nullptr);
    canvas.Font = scoreFont();
    for (const QString& text : {QStringLiteral("Aufgedecke Paare Sie:0"),
                                QStringLiteral("Aufgedecke Paare Computer:16"), QString()}) {
        EXPECT_EQ(scoreTextWidth(text), canvas.TextWidth(text)) << text.toStdString();
        EXPECT_EQ(scoreTextHeight(text), canvas.TextHeight(text)) << text.toStdString();
    }
}

}  // namespace
}  // namespace view
