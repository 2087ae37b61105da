// SPDX-License-Identifier: GPL-3.0-or-later
// Stroke capitals for the logo: centre lines widened with square ends, cut flat at top and base.
#include "lettering.h"

#include <QPainterPathStroker>

namespace artwork {

namespace {

// Builds a text as one filled outline, without a font. glyph() gives each character as a centre
// line on a box of height 1, and lettering() scales that line to the cap height, widens it with a
// stroker and joins it to the letters before it. Widening comes after scaling, so the stroke keeps
// its given thickness at any cap height. At the end the joined path is cut to a level band.
struct Glyph {
    QPainterPath centre;
    qreal width;
};

// Centre lines on a box of the given width and height 1; y runs down.
Glyph glyph(QChar c) {
    QPainterPath g;
    switch (c.unicode()) {
        case 'A':
            g.moveTo(0, 1);
            g.lineTo(0.4, 0);
            g.lineTo(0.8, 1);
            // The crossbar stops just short of the legs, which are at x = 0.136 and 0.664 at this
            // height; its square ends carry it into them.
            g.moveTo(0.17, 0.66);
            g.lineTo(0.63, 0.66);
            return {g, 0.8};
        case 'D':
            g.moveTo(0, 0);
            g.lineTo(0, 1);
            g.lineTo(0.3, 1);
            // Qt angles run counter-clockwise from three o'clock, so this goes from the bottom
            // (0.3, 1) round the right side to the top (0.3, 0), and closing the path adds the top
            // edge.
            g.arcTo(QRectF(-0.1, 0, 0.8, 1), -90, 180);
            g.closeSubpath();
            return {g, 0.7};
        case 'E':
            g.moveTo(0.58, 0);
            g.lineTo(0, 0);
            g.lineTo(0, 1);
            g.lineTo(0.58, 1);
            g.moveTo(0, 0.5);
            g.lineTo(0.5, 0.5);
            return {g, 0.58};
        case 'I':
            g.moveTo(0, 0);
            g.lineTo(0, 1);
            return {g, 0};
        case 'L':
            g.moveTo(0, 0);
            g.lineTo(0, 1);
            g.lineTo(0.55, 1);
            return {g, 0.55};
        case 'M':
            g.moveTo(0, 1);
            g.lineTo(0, 0);
            g.lineTo(0.42, 0.62);
            g.lineTo(0.84, 0);
            g.lineTo(0.84, 1);
            return {g, 0.84};
        case 'O':
            g.addEllipse(QRectF(0, 0, 0.86, 1));
            return {g, 0.86};
        case 'R':
            g.moveTo(0, 1);
            g.lineTo(0, 0);
            g.lineTo(0.36, 0);
            // The negative sweep runs clockwise from the top of the bowl to its foot at (0.36,
            // 0.54), where the next line goes back to the stem.
            g.arcTo(QRectF(0.1, 0, 0.52, 0.54), 90, -180);
            g.lineTo(0, 0.54);
            g.moveTo(0.3, 0.54);
            g.lineTo(0.64, 1);
            return {g, 0.64};
        case 'T':
            g.moveTo(0, 0);
            g.lineTo(0.72, 0);
            g.moveTo(0.36, 0);
            g.lineTo(0.36, 1);
            return {g, 0.72};
        case 'U':
            g.moveTo(0, 0);
            g.lineTo(0, 0.64);
            g.arcTo(QRectF(0, 0.28, 0.72, 0.72), 180, 180);
            g.lineTo(0.72, 0);
            return {g, 0.72};
        case 'V':
            g.moveTo(0, 0);
            g.lineTo(0.4, 1);
            g.lineTo(0.8, 0);
            return {g, 0.8};
        case '-':
            g.moveTo(0, 0.56);
            g.lineTo(0.36, 0.56);
            return {g, 0.36};
        default:
            // An unknown character, such as a space or a small letter, draws nothing but still
            // takes half a cap height of room.
            return {g, 0.5};
    }
}

}  // namespace

QPainterPath lettering(const QString& text, qreal capHeight, qreal stroke, qreal tracking) {
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(6);

    QPainterPath all;
    // Starting half a stroke in puts the left edge of an upright first stem at x = 0.
    qreal x = stroke / 2;
    for (const QChar c : text) {
        const Glyph g = glyph(c);
        QTransform t;
        // A point is scaled first and moved afterwards, so x and the stroke offset are in final
        // units.
        t.translate(x, stroke / 2);
        t.scale(capHeight, capHeight);
        all = all.united(stroker.createStroke(t.map(g.centre)));
        // The glyph width covers the centre line alone, so a full stroke is added for its two
        // halves. An 'E' at height 30, stroke 8 and tracking 5 advances 17.4 + 8 + 5 = 30.4.
        x += g.width * capHeight + stroke + tracking;
    }
    // Pointed joins (V, A, M) are cut to the line of the other letters.
    QPainterPath band;
    // The band reaches past the text on both sides, so the cut trims only above y = 0 and below
    // capHeight + stroke.
    band.addRect(QRectF(-stroke, 0, x + 2 * stroke, capHeight + stroke));
    return all.intersected(band).simplified();
}

}  // namespace artwork
