// SPDX-License-Identifier: GPL-3.0-or-later
// TBitBtnXP: the program's bitmap button, a push button with a small glyph beside its caption.
#include "app/buttons_xp.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "toolkit/forms/form.h"

namespace {

constexpr int kGlyphSide = 16;

void drawCheck(QPainter& painter, const QColor& colour, qreal width, QPointF offset) {
    QPainterPath tick;
    tick.moveTo(QPointF(3.0, 8.5) + offset);
    tick.lineTo(QPointF(6.5, 12.0) + offset);
    tick.lineTo(QPointF(13.0, 4.0) + offset);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

}  // namespace

QImage OkGlyph() {
    QImage strip(2 * kGlyphSide, kGlyphSide, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // Normal: a dark rim under a bright green stroke, so it reads on light and dark buttons.
    drawCheck(painter, QColor(0, 96, 0), 3.6, {});
    drawCheck(painter, QColor(40, 170, 40), 2.0, {});
    // Disabled: engraved grey, the way disabled glyphs always looked.
    painter.translate(kGlyphSide, 0);
    drawCheck(painter, Qt::white, 2.0, {1.0, 1.0});
    drawCheck(painter, QColor(128, 128, 128), 2.0, {});
    return strip;
}

TBitBtnXP::TBitBtnXP(QWidget* parent) : QPushButton(parent) {
    setIconSize(QSize(kGlyphSide, kGlyphSide));
    // Connected first, so the form knows its result before any other click handler runs.
    connect(this, &QPushButton::clicked, this, [this] { handOverModalResult(); });
}

void TBitBtnXP::SetGlyph(const QImage& strip, int numGlyphs) {
    glyph_ = strip;
    if (strip.isNull() || numGlyphs < 1) {
        setIcon(QIcon());
        return;
    }
    const int side = strip.width() / numGlyphs;
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(strip.copy(0, 0, side, strip.height())), QIcon::Normal);
    if (numGlyphs >= 2) {
        icon.addPixmap(QPixmap::fromImage(strip.copy(side, 0, side, strip.height())),
                       QIcon::Disabled);
    }
    setIconSize(QSize(side, strip.height()));
    setIcon(icon);
}

void TBitBtnXP::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == TBitBtnKind::bkOK) {
        setText(QStringLiteral("OK"));
        SetGlyph(OkGlyph(), 2);
        setDefault(true);
        ModalResult = mrOk;
    }
}

void TBitBtnXP::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus() || window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        return;
    }
    QStyleOptionButton button;
    initStyleOption(&button);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_KeyboardFocusChange;  // styles draw the frame only then
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    focus.backgroundColor = palette().color(QPalette::Button);
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void TBitBtnXP::handOverModalResult() {
    if (ModalResult == mrNone) {
        return;
    }
    if (auto* form = qobject_cast<toolkit::TForm*>(window())) {
        form->SetModalResult(ModalResult);
    }
}

bool PressButtonForEnter(QWidget* form) {
    const auto usable = [](const QPushButton* button) {
        return button && button->isVisible() && button->isEnabled();
    };
    // A focused button takes Enter itself; the default button only while no button has focus.
    if (auto* focused = qobject_cast<QPushButton*>(form->focusWidget())) {
        if (usable(focused)) {
            focused->click();
            return true;
        }
    }
    for (TBitBtnXP* button : form->findChildren<TBitBtnXP*>()) {
        if (button->isDefault() && usable(button)) {
            button->click();
            return true;
        }
    }
    return false;
}
