// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the score lines' font: family and size for a resolution, and the measuring the layout
// uses.
#include "view/score_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

#include "support/qt_app.h"
#include "toolkit/drawing/canvas.h"

namespace view {
namespace {

class ScoreFontTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ensureQtApp(); }
};

TEST_F(ScoreFontTest, IsMadeForTheResolutionItIsGiven) {
    const ScoreFont standard(96);
    const ScoreFont doubled(192);
    EXPECT_EQ(standard.dpi(), 96);
    EXPECT_EQ(doubled.dpi(), 192);
    EXPECT_EQ(standard.font(), ScoreFont(96).font());
    EXPECT_NE(standard.font(), doubled.font());
    const QString line = QStringLiteral("Aufgedecke Paare Computer:16");
    EXPECT_GT(doubled.textWidth(line), standard.textWidth(line));
    EXPECT_GT(doubled.textHeight(line), standard.textHeight(line));
}

TEST_F(ScoreFontTest, IsTheGeneralFamilyAtEightPoints) {
    const struct {
        qreal dpi;
        int pixels;
    } rows[] = {{96, 11}, {72, 8}, {120, 13}, {144, 16}, {192, 21}, {1, 1}};
    for (const auto& row : rows) {
        const QFont f = ScoreFont(row.dpi).font();
        EXPECT_EQ(f.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        EXPECT_EQ(f.pixelSize(), row.pixels) << row.dpi;
        EXPECT_EQ(f.weight(), QFont::Normal);
        EXPECT_FALSE(f.italic());
    }
}

TEST_F(ScoreFontTest, MeasuresGrowWithTheTextAndHeightIsTheLineHeight) {
    const ScoreFont font(96);
    const QString nine = QStringLiteral(
        "Aufgedecke Paare "
        "Computer:9");
    const QString ten = QStringLiteral(
        "Aufgedecke Paare "
        "Computer:10");
    EXPECT_GT(font.textWidth(ten), font.textWidth(nine));
    EXPECT_EQ(font.textWidth(QString()), 0);
    EXPECT_GE(font.textHeight(QStringLiteral(" ")), 11);
    EXPECT_EQ(font.textHeight(QStringLiteral(" ")), font.textHeight(ten));
}

// The layout measures without a canvas; the painter draws on one set to the score font. Both
// must agree, or a press would miss the text and the card drawn beside it.
TEST_F(ScoreFontTest, MeasuresAsACanvasDrawingInIt) {
    for (const qreal dpi : {96.0, 144.0}) {
        const ScoreFont font(dpi);
        toolkit::TCanvas canvas(nullptr);
        canvas.Font = font.font();
        for (const QString& text : {QStringLiteral("Aufgedecke Paare Sie:0"),
                                    QStringLiteral("Aufgedecke Paare Computer:16"), QString()}) {
            EXPECT_EQ(font.textWidth(text), canvas.TextWidth(text)) << text.toStdString() << dpi;
            EXPECT_EQ(font.textHeight(text), canvas.TextHeight(text)) << text.toStdString() << dpi;
        }
    }
}

}  // namespace
}  // namespace view
