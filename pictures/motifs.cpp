// SPDX-License-Identifier: GPL-3.0-or-later
// The 32 face motifs, drawn as vector paths on a 100 x 100 grid.
#include "motifs.h"

#include <array>
#include <cmath>
#include <numbers>

#include "artwork.h"
#include "paint_kit.h"

namespace artwork {

namespace {

// Turns a face number into a picture, a name or a colour through one table, kFaces, whose row
// order is the numbering. paintMotif() picks the row and calls its drawing function with a Look
// made of the row's colour and fill. The drawing functions work on the same grid and build their
// picture back to front: the main silhouette takes the Look, while accents have fixed colours and
// fine lines are inked. Size and position come from the transform the caller has set on the
// painter.
constexpr qreal kDetail = 2.2;

// Takes 0xRRGGBB. fromRgb() ignores the alpha byte, so the zero in the top byte still gives an
// opaque colour.
QColor rgb(unsigned value) {
    return QColor::fromRgb(static_cast<QRgb>(value));
}

// A soft light stroke on solid shapes, so they look rounded rather than flat.
void shine(QPainter& p, const QPainterPath& path, qreal width = 3.2) {
    p.save();
    // Without this, drawPath() would fill the area between an open curve and its chord with the
    // brush left from earlier drawing.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.restore();
}

// Starts and ends at the lower tip (50, 84) with the notch at (50, 28). The right half mirrors the
// left about x = 50, so a control point at x needs its partner at 100 - x. clover() uses this
// shape for its leaves as well.
QPainterPath heartShape() {
    QPainterPath s;
    s.moveTo(50, 84);
    s.cubicTo(22, 64, 12, 47, 14, 34);
    s.cubicTo(16, 20, 30, 14, 40, 17);
    s.cubicTo(45, 19, 48, 23, 50, 28);
    s.cubicTo(52, 23, 55, 19, 60, 17);
    s.cubicTo(70, 14, 84, 20, 86, 34);
    s.cubicTo(88, 47, 78, 64, 50, 84);
    s.closeSubpath();
    return s;
}

// Arguments follow the course of the curve: start, two control points, end. The end point comes
// last, not second.
QPainterPath curve(QPointF a, QPointF c1, QPointF c2, QPointF b) {
    QPainterPath path(a);
    path.cubicTo(c1, c2, b);
    return path;
}

QPainterPath line(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

void heart(QPainter& p, const Look& l) {
    paintShape(p, heartShape(), l);
    shine(p, curve({24, 38}, {23, 30}, {27, 25}, {33, 24}));
}

void starMotif(QPainter& p, const Look& l) {
    paintShape(p, star(50, 54, 5, 42, 18, -90), l);
}

void moon(QPainter& p, const Look& l) {
    // The crescent is a disc of radius 35 with a smaller disc cut out of its upper right. The
    // little star's centre is 27.9 from the middle of that bite, almost on its rim of 28, so it
    // overlaps the crescent and must be painted after it.
    paintShape(p, circle(44, 52, 35).subtracted(circle(62, 40, 28)), l);
    paintPlain(p, star(72, 66, 4, 10, 3.6, -90), rgb(0xf7d24a));
}

void drop(QPainter& p, const Look& l) {
    QPainterPath s(QPointF(50, 12));
    s.cubicTo(60, 30, 77, 46, 77, 63);
    s.cubicTo(77, 78, 65, 89, 50, 89);
    s.cubicTo(35, 89, 23, 78, 23, 63);
    s.cubicTo(23, 46, 40, 30, 50, 12);
    s.closeSubpath();
    paintShape(p, s, l);
    shine(p, curve({33, 64}, {33, 72}, {37, 77}, {43, 79}), 3.6);
}

void leaf(QPainter& p, const Look& l) {
    QPainterPath s(QPointF(20, 82));
    s.cubicTo(16, 46, 42, 18, 86, 14);
    s.cubicTo(86, 54, 60, 84, 20, 82);
    s.closeSubpath();
    // Blade and stalk are united before painting, so they form one silhouette with no seam where
    // they meet.
    paintShape(p, unite({s, thick(line({22, 80}, {11, 91}), 4.5)}), l);
    inkPen(p, kDetail);
    p.drawPath(curve({22, 80}, {40, 60}, {58, 40}, {78, 22}));
    for (qreal t : {0.3, 0.5, 0.7}) {
        // Walks along the straight line from (22, 80) to (78, 22), which the curved midrib follows
        // closely. The two side veins get shorter towards the tip: at t = 0.5 they leave (50, 51)
        // for (46, 41) and (60, 55).
        const QPointF at(22 + 56 * t, 80 - 58 * t);
        p.drawLine(at, at + QPointF(-4, -12 + 4 * t));
        p.drawLine(at, at + QPointF(12 - 4 * t, 4));
    }
}

void gem(QPainter& p, const Look& l) {
    paintShape(p, polygon({{30, 22}, {70, 22}, {88, 42}, {50, 88}, {12, 42}}), l);
    inkPen(p, kDetail);
    p.drawLine(QPointF(12, 42), QPointF(88, 42));
    // The zigzag runs between the top edge and the line at y = 42. It touches that line at x = 38
    // and 62, where the two lower facet lines begin on their way to the point.
    p.drawPolyline(QPolygonF({{30, 22}, {38, 42}, {50, 22}, {62, 42}, {70, 22}}));
    p.drawPolyline(QPolygonF({{38, 42}, {50, 88}, {62, 42}}));
    shine(p, line({24, 34}, {29, 28}), 2.6);
}

void sun(QPainter& p, const Look& l) {
    paintShape(p, unite({star(50, 50, 12, 42, 26, -90), circle(50, 50, 25)}), l);
    // The pale face, radius 20, lies over the rayed shape and leaves a rim of the main colour;
    // eyes and mouth follow on top of it.
    paintPlain(p, circle(50, 50, 20), rgb(0xffe066));
    inkFill(p, circle(43, 47, 2.4));
    inkFill(p, circle(57, 47, 2.4));
    inkPen(p, kDetail);
    p.drawPath(curve({42, 56}, {46, 61}, {54, 61}, {58, 56}));
}

void flower(QPainter& p, const Look& l) {
    QPainterPath petals;
    for (int k = 0; k < 5; ++k) {
        // y runs down, so -90 degrees is the top: petal 0 is centred at (50, 30) and the others
        // follow clockwise.
        const qreal a = (-90 + 72 * k) * std::numbers::pi / 180;
        petals = petals.united(circle(50 + 22 * std::cos(a), 52 + 22 * std::sin(a), 16));
    }
    // The petals reach only to 22 - 16 = 6 from the middle, which would leave a hole; the disc of
    // radius 20 closes it before the outline is simplified.
    paintShape(p, petals.united(circle(50, 52, 20)).simplified(), l);
    paintPlain(p, circle(50, 52, 11), rgb(0xffd23f));
    for (const QPointF& d : {QPointF(47, 49), QPointF(53, 49), QPointF(50, 55)}) {
        inkFill(p, circle(d.x(), d.y(), 1.5));
    }
}

void fish(QPainter& p, const Look& l) {
    QPainterPath body(QPointF(10, 50));
    body.cubicTo(24, 24, 56, 22, 72, 50);
    body.cubicTo(56, 78, 24, 76, 10, 50);
    body.closeSubpath();
    // The tail begins at x = 66, inside a body that ends at 72, so the union has an overlap to
    // join and not just a touching point.
    QPainterPath tail(QPointF(66, 50));
    tail.lineTo(91, 28);
    tail.quadTo(82, 50, 91, 72);
    tail.closeSubpath();
    const QPainterPath fin = polygon({{34, 30}, {46, 17}, {58, 33}});
    paintShape(p, unite({body, tail, fin}), l);
    paintPlain(p, circle(25, 46, 5.5), Qt::white);
    inkFill(p, circle(26, 46, 2.6));
    inkPen(p, kDetail);
    p.drawPath(curve({36, 36}, {42, 44}, {42, 56}, {36, 64}));
}

void bird(QPainter& p, const Look& l) {
    // Legs and beak come first because the body covers their inner ends: the legs start at y = 76
    // inside the belly, and the beak's base at x = 20 lies under the head.
    inkPen(p, 2.6);
    p.drawPolyline(QPolygonF({{46, 76}, {44, 89}, {39, 91}}));
    p.drawPolyline(QPolygonF({{57, 76}, {57, 89}, {62, 91}}));
    paintPlain(p, polygon({{20, 34}, {6, 42}, {20, 47}}), rgb(0xf5a623));
    const QPainterPath tail = polygon({{68, 50}, {93, 28}, {91, 46}, {76, 68}});
    paintShape(p, unite({ellipse(50, 58, 29, 21, -12), circle(31, 40, 14), tail}), l);
    inkFill(p, circle(29, 37, 2.8));
    inkPen(p, kDetail);
    p.drawPath(curve({42, 54}, {50, 70}, {64, 70}, {72, 56}));
}

void tree(QPainter& p, const Look& l) {
    // The trunk starts at y = 70 and the lowest tier, painted after it, hides its top down to 76.
    // Each lower triangle has its tip inside the one above, so the three merge into one outline.
    paintPlain(p, QPainterPath(roundRect(43, 70, 14, 20, 2)), rgb(0x8a5a36));
    paintShape(
        p,
        unite({polygon({{50, 8}, {72, 36}, {28, 36}}), polygon({{50, 22}, {79, 56}, {21, 56}}),
               polygon({{50, 38}, {86, 76}, {14, 76}})}),
        l);
}

void house(QPainter& p, const Look& l) {
    const QPainterPath body =
        polygon({{50, 12}, {88, 46}, {78, 46}, {78, 88}, {22, 88}, {22, 46}, {12, 46}});
    // The chimney goes down to y = 38, below the roof slope on both its sides, so the union leaves
    // no gap under it.
    paintShape(p, unite({body, QPainterPath(roundRect(63, 16, 10, 22, 1))}), l);
    paintPlain(p, roundRect(43, 62, 14, 26, 2), rgb(0x6b4226));
    // The left edges 28 and 61 place two 11-wide windows evenly about x = 50. The glazing bars
    // cross at half that width, 5.5.
    for (qreal x : {28.0, 61.0}) {
        paintPlain(p, roundRect(x, 52, 11, 11, 1), rgb(0xfff1a8));
        inkPen(p, 1.6);
        p.drawLine(QPointF(x + 5.5, 52), QPointF(x + 5.5, 63));
        p.drawLine(QPointF(x, 57.5), QPointF(x + 11, 57.5));
    }
}

void bell(QPainter& p, const Look& l) {
    QPainterPath dome(QPointF(20, 74));
    dome.cubicTo(29, 66, 29, 56, 29, 46);
    dome.cubicTo(29, 29, 39, 20, 50, 20);
    dome.cubicTo(61, 20, 71, 29, 71, 46);
    dome.cubicTo(71, 56, 71, 66, 80, 74);
    dome.closeSubpath();
    // The clapper spans y = 76 to 90 and is painted first, so the rim, which ends at 80, covers
    // its upper part.
    paintPlain(p, circle(50, 83, 7), rgb(0x7a5230));
    paintShape(p, unite({dome, roundRect(15, 70, 70, 10, 4), circle(50, 16, 6)}), l);
    inkPen(p, kDetail);
    p.drawLine(QPointF(30, 60), QPointF(70, 60));
}

void key(QPainter& p, const Look& l) {
    // Drawn lying flat along y = 50, which keeps the numbers simple, and turned afterwards.
    QPainterPath s = unite({circle(27, 50, 17), roundRect(40, 45, 49, 10, 3),
                            roundRect(74, 52, 8, 16, 1.5), roundRect(61, 52, 7, 11, 1.5)});
    s = s.subtracted(circle(27, 50, 7));
    QTransform grow;
    // Enlarges the key and turns it about the grid's centre, bow to the lower left and bit to the
    // upper right. The path is mapped instead of the painter, so pen widths and the painter's
    // coordinates stay unchanged.
    grow.translate(50, 50);
    grow.rotate(-38);
    grow.scale(1.12, 1.12);
    grow.translate(-50, -50);
    paintShape(p, grow.map(s), l);
}

void anchor(QPainter& p, const Look& l) {
    QPainterPath arc(QPointF(18, 58));
    arc.cubicTo(20, 78, 36, 87, 50, 87);
    arc.cubicTo(64, 87, 80, 78, 82, 58);
    const QPainterPath s = unite({
        circle(50, 17, 9).subtracted(circle(50, 17, 4.5)),
        roundRect(45.5, 24, 9, 60, 2),
        roundRect(28, 32, 44, 9, 3),
        thick(arc, 8.5),
        polygon({{9, 64}, {18, 47}, {27, 62}}),
        polygon({{91, 64}, {82, 47}, {73, 62}}),
    });
    paintShape(p, s, l);
}

void crown(QPainter& p, const Look& l) {
    const QPainterPath s = unite({
        polygon({{16, 78}, {14, 34}, {32, 56}, {50, 24}, {68, 56}, {86, 34}, {84, 78}}),
        roundRect(13, 70, 74, 15, 3),
        circle(14, 30, 6),
        circle(50, 20, 6),
        circle(86, 30, 6),
    });
    paintShape(p, s, l);
    paintPlain(p, circle(32, 77.5, 4), rgb(0xd7263d));
    paintPlain(p, ellipse(50, 77.5, 5, 4), rgb(0x2f6fdc));
    paintPlain(p, circle(68, 77.5, 4), rgb(0x2e9e4f));
}

void note(QPainter& p, const Look& l) {
    const QPainterPath s = unite({
        ellipse(31, 75, 13, 9.5, -22),
        ellipse(71, 67, 13, 9.5, -22),
        roundRect(37.5, 24, 6.5, 50, 1.5),
        roundRect(77.5, 16, 6.5, 50, 1.5),
        polygon({{37.5, 20}, {84, 9}, {84, 22}, {37.5, 33}}),
    });
    paintShape(p, s, l);
    shine(p, curve({23, 74}, {24, 70}, {27, 68}, {30, 68}), 2.6);
    shine(p, curve({63, 66}, {64, 62}, {67, 60}, {70, 60}), 2.6);
}

void cloud(QPainter& p, const Look& l) {
    paintShape(p,
               unite({circle(33, 58, 17), circle(52, 43, 22), circle(71, 55, 16),
                      roundRect(16, 54, 70, 24, 12)}),
               l);
}

void lightning(QPainter& p, const Look& l) {
    paintShape(p, polygon({{61, 6}, {20, 55}, {45, 55}, {33, 94}, {82, 40}, {57, 40}, {73, 6}}), l);
}

void cat(QPainter& p, const Look& l) {
    const QPainterPath s = unite({
        ellipse(50, 59, 34, 28),
        polygon({{18, 50}, {22, 12}, {46, 34}}),
        polygon({{54, 34}, {78, 12}, {82, 50}}),
    });
    paintShape(p, s, l);
    paintPlain(p, polygon({{24, 36}, {26, 21}, {36, 31}}), rgb(0xf7b2c4));
    paintPlain(p, polygon({{64, 31}, {74, 21}, {76, 36}}), rgb(0xf7b2c4));
    paintPlain(p, ellipse(38, 56, 5.5, 7), rgb(0xb5e550));
    paintPlain(p, ellipse(62, 56, 5.5, 7), rgb(0xb5e550));
    // The narrow pupils are painted after the green eyes they lie on, at the same centres.
    inkFill(p, ellipse(38, 56, 1.8, 5.5));
    inkFill(p, ellipse(62, 56, 1.8, 5.5));
    paintPlain(p, polygon({{45, 67}, {55, 67}, {50, 72}}), rgb(0xe96a8d));
    inkPen(p, 1.8);
    p.drawPath(curve({50, 72}, {49, 77}, {44, 78}, {41, 75}));
    p.drawPath(curve({50, 72}, {51, 77}, {56, 78}, {59, 75}));
    // The whiskers spread outwards: with dy of -3 and 2 the left pair starts 5 apart at y = 65 and
    // 70 and ends 10 apart at 60 and 70.
    for (qreal dy : {-3.0, 2.0}) {
        p.drawLine(QPointF(32, 68 + dy), QPointF(12, 66 + 2 * dy));
        p.drawLine(QPointF(68, 68 + dy), QPointF(88, 66 + 2 * dy));
    }
}

void mushroom(QPainter& p, const Look& l) {
    // The stem's top at y = 56 is hidden by the cap, whose lower edge sags to 64 in the middle;
    // that is why the cap is painted second.
    QPainterPath stem(QPointF(38, 56));
    stem.cubicTo(35, 70, 33, 84, 37, 89);
    stem.lineTo(63, 89);
    stem.cubicTo(67, 84, 65, 70, 62, 56);
    stem.closeSubpath();
    paintPlain(p, stem, rgb(0xf6ead2));
    QPainterPath cap(QPointF(10, 58));
    cap.cubicTo(10, 18, 90, 18, 90, 58);
    cap.cubicTo(70, 66, 30, 66, 10, 58);
    cap.closeSubpath();
    paintShape(p, cap, l);
}

void umbrella(QPainter& p, const Look& l) {
    // The handle begins at y = 50, beneath the canopy that is painted over it.
    QPainterPath handle(QPointF(50, 50));
    handle.lineTo(50, 81);
    handle.cubicTo(50, 91, 37, 91, 37, 82);
    paintPlain(p, thick(handle, 5.5), rgb(0x6b4226));
    QPainterPath canopy(QPointF(8, 54));
    canopy.cubicTo(8, 14, 92, 14, 92, 54);
    const int scallops = 6;
    const qreal w = 84.0 / scallops;
    for (int i = 0; i < scallops; ++i) {
        // The dome ends on the right, so the scallops run back from right to left, each 84 / 6 =
        // 14 wide. The control point at y = 44 lifts each arch to 49 in its middle.
        const qreal x = 92 - w * i;
        canopy.quadTo(x - w / 2, 44, x - w, 54);
    }
    canopy.closeSubpath();
    paintShape(p, canopy, l);
    inkPen(p, kDetail);
    for (int i = 1; i < scallops; ++i) {
        // The ribs end at x = 22, 36, 50, 64 and 78, the points between scallops. They start from
        // (50, 24), the crest of the dome, where the knob painted last covers their meeting point.
        const qreal x = 8 + w * i;
        p.drawPath(curve({50, 24}, {50 + (x - 50) * 0.4, 30}, {50 + (x - 50) * 0.8, 44}, {x, 54}));
    }
    paintPlain(p, circle(50, 21, 3.5), rgb(0x6b4226));
}

void spiral(QPainter& p, const Look& l) {
    QPainterPath centre;
    const qreal turns = 2.6;
    const int steps = 240;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = turns * 2 * std::numbers::pi * i / steps;
        // The radius grows from 3 to 39 over 2.6 turns, about 13.8 a turn, so the band of width 10
        // leaves a gap of nearly 4 between windings. The cast matters: whole-number division would
        // make the radius grow in steps.
        const qreal r = 3 + 36 * i / qreal(steps);
        const QPointF pt(50 + r * std::cos(t), 50 + r * std::sin(t));
        if (i == 0) {
            centre.moveTo(pt);
        } else {
            centre.lineTo(pt);
        }
    }
    paintShape(p, thick(centre, 10), l);
}

void apple(QPainter& p, const Look& l) {
    // Stalk and leaf are painted before the fruit, which then covers the stalk's lower end at the
    // notch (50, 30).
    paintPlain(p, thick(curve({50, 30}, {50, 22}, {51, 16}, {55, 10}), 4.5), rgb(0x6b4226));
    paintPlain(p, ellipse(66, 17, 12, 6, -25), rgb(0x3f9b3a));
    QPainterPath s(QPointF(50, 30));
    s.cubicTo(62, 20, 88, 24, 86, 52);
    s.cubicTo(84, 76, 64, 92, 50, 84);
    s.cubicTo(36, 92, 16, 76, 14, 52);
    s.cubicTo(12, 24, 38, 20, 50, 30);
    s.closeSubpath();
    paintShape(p, s, l);
    shine(p, curve({24, 52}, {23, 44}, {26, 38}, {32, 35}));
}

void clover(QPainter& p, const Look& l) {
    QPainterPath stem(QPointF(50, 52));
    stem.cubicTo(52, 68, 58, 80, 68, 92);
    QPainterPath leaves = thick(stem, 5);
    for (int k = 0; k < 3; ++k) {
        // Read from the last step up: the heart's point (50, 86), just below its tip, moves to the
        // origin, and the heart is shrunk, turned and set at (50, 48). The three tips therefore
        // meet about one unit from that centre.
        QTransform t;
        t.translate(50, 48);
        t.rotate(120.0 * k);
        t.scale(0.52, 0.52);
        t.translate(-50, -86);
        leaves = leaves.united(t.map(heartShape()));
    }
    paintShape(p, leaves.simplified(), l);
    inkPen(p, 1.8);
    for (int k = 0; k < 3; ++k) {
        // The same angles as the leaves: -90 is straight up, and each further vein turns 120
        // degrees clockwise down the middle of its leaf.
        const qreal a = (-90 + 120.0 * k) * std::numbers::pi / 180;
        p.drawLine(QPointF(50, 48), QPointF(50 + 22 * std::cos(a), 48 + 22 * std::sin(a)));
    }
}

void sailboat(QPainter& p, const Look& l) {
    paintPlain(p, polygon({{54, 12}, {54, 64}, {86, 64}}), rgb(0xfbf7ee));
    paintPlain(p, polygon({{46, 22}, {46, 64}, {18, 64}}), rgb(0xfbf7ee));
    // The mast stands in the gap the sails leave between x = 46 and 54. Its foot goes to y = 70,
    // where the hull, painted next with its top at 68, hides it.
    paintPlain(p, thick(line({50, 10}, {50, 70}), 3.5), rgb(0x6b4226));
    paintShape(p, polygon({{12, 68}, {88, 68}, {75, 86}, {25, 86}}), l);
    inkPen(p, 2.4);
    QPainterPath waves(QPointF(10, 93));
    for (int i = 0; i < 5; ++i) {
        // Each pass draws one wave 16 wide, a crest and then a trough, so five run from x = 10 to
        // 90. The control points 4 above and 4 below the line give matching slopes, and the pieces
        // join without a kink.
        waves.quadTo(14 + 16 * i, 89, 18 + 16 * i, 93);
        waves.quadTo(22 + 16 * i, 97, 26 + 16 * i, 93);
    }
    p.drawPath(waves);
}

void snowflake(QPainter& p, const Look& l) {
    QPainterPath centre;
    for (int k = 0; k < 6; ++k) {
        const qreal a = (-90 + 60.0 * k) * std::numbers::pi / 180;
        const QPointF dir(std::cos(a), std::sin(a));
        const QPointF c(50, 50);
        centre.moveTo(c);
        centre.lineTo(c + dir * 40);
        for (const auto& [at, len] : {std::pair{16.0, 9.0}, std::pair{28.0, 10.0}}) {
            const QPointF base = c + dir * at;
            for (qreal side : {-1.0, 1.0}) {
                // Twigs leave the arm 0.8 radians, about 46 degrees, to either side. Each begins
                // with its own moveTo(); otherwise the second would start from the tip of the
                // first.
                const qreal b = a + side * 0.8;
                centre.moveTo(base);
                centre.lineTo(base + QPointF(std::cos(b), std::sin(b)) * len);
            }
        }
    }
    // The arms are widened together as one path and then united with a small six-pointed hub, so
    // their crossing at the centre stays a single shape.
    paintShape(p, unite({thick(centre, 6.5), star(50, 50, 6, 10, 8, -90)}), l);
}

void butterfly(QPainter& p, const Look& l) {
    // Left and right wings mirror each other about x = 50, with the sign of the tilt reversed. The
    // body, painted last from x = 46 to 54, covers the seam between them and the roots of the
    // feelers.
    const QPainterPath wings = unite({
        ellipse(31, 37, 21, 16, -35),
        ellipse(69, 37, 21, 16, 35),
        ellipse(34, 66, 14, 12, 35),
        ellipse(66, 66, 14, 12, -35),
    });
    paintShape(p, wings, l);
    inkPen(p, 2.4);
    p.drawPath(curve({49, 30}, {46, 20}, {42, 14}, {36, 12}));
    p.drawPath(curve({51, 30}, {54, 20}, {58, 14}, {64, 12}));
    paintPlain(p, roundRect(46, 26, 8, 54, 4), rgb(0x3b3340));
}

void hourglass(QPainter& p, const Look& l) {
    QPainterPath glass(QPointF(29, 18));
    glass.lineTo(71, 18);
    // The glass narrows to a neck 8 wide at y = 50, and the right side and the left mirror each
    // other about x = 50.
    glass.cubicTo(71, 40, 54, 44, 54, 50);
    glass.cubicTo(54, 56, 71, 60, 71, 82);
    glass.lineTo(29, 82);
    glass.cubicTo(29, 60, 46, 56, 46, 50);
    glass.cubicTo(46, 44, 29, 40, 29, 18);
    glass.closeSubpath();
    paintShape(p, glass, l);
    const QColor sand = rgb(0xe8b94a);
    QPainterPath top(QPointF(35, 32));
    top.lineTo(65, 32);
    top.cubicTo(62, 40, 52, 44, 50, 50);
    top.cubicTo(48, 44, 38, 40, 35, 32);
    paintPlain(p, top, sand);
    // The lower heap rests at y = 81. The wooden plates painted after it begin or end within a
    // unit of the glass's edges and cover them.
    paintPlain(p, polygon({{33, 81}, {50, 66}, {67, 81}}), sand);
    const QColor wood = rgb(0x7a4a2a);
    paintPlain(p, roundRect(20, 9, 60, 10, 3), wood);
    paintPlain(p, roundRect(20, 81, 60, 10, 3), wood);
}

void rocket(QPainter& p, const Look& l) {
    // The flame starts at y = 70, above the body's lower edge at 74, and is painted first so that
    // the body hides the join.
    QPainterPath flame(QPointF(41, 70));
    flame.quadTo(44, 88, 50, 96);
    flame.quadTo(56, 88, 59, 70);
    flame.closeSubpath();
    paintPlain(p, flame, rgb(0xffa630));
    QPainterPath body(QPointF(50, 6));
    body.cubicTo(69, 20, 69, 52, 62, 74);
    body.lineTo(38, 74);
    body.cubicTo(31, 52, 31, 20, 50, 6);
    body.closeSubpath();
    const QPainterPath fins = unite({polygon({{38, 46}, {18, 78}, {22, 84}, {40, 72}}),
                                     polygon({{62, 46}, {82, 78}, {78, 84}, {60, 72}})});
    paintShape(p, unite({body, fins}), l);
    paintPlain(p, circle(50, 38, 9), rgb(0xcfeeff));
    inkPen(p, 1.6);
    // drawArc() counts in sixteenths of a degree: from 80 degrees counter-clockwise through 90, a
    // glint on the upper left of the window.
    p.drawArc(QRectF(44.5, 32.5, 11, 11), 80 * 16, 90 * 16);
}

void cherries(QPainter& p, const Look& l) {
    const QColor stalk = rgb(0x4d7a2a);
    // The order is leaf, stalks, fruit. Both stalks meet at (58, 13) over the leaf, and their
    // lower ends start inside the cherries that cover them.
    paintPlain(p, ellipse(72, 16, 13, 6.5, -18), rgb(0x59b04a));
    paintPlain(p, thick(curve({31, 58}, {34, 40}, {44, 26}, {58, 13}), 4), stalk);
    paintPlain(p, thick(curve({67, 62}, {65, 44}, {61, 28}, {58, 13}), 4), stalk);
    paintShape(p, unite({circle(31, 71, 17), circle(67, 74, 17)}), l);
    shine(p, curve({22, 70}, {22, 65}, {25, 62}, {29, 61}));
    shine(p, curve({58, 73}, {58, 68}, {61, 65}, {65, 64}));
}

void planet(QPainter& p, const Look& l) {
    const QColor ringColour = rgb(0x8c6bd6);
    // The whole ring is painted first and the planet then hides what lies behind it. The ring's
    // opening is 33 to each side and the planet's radius 25, so a gap stays visible left and
    // right.
    const QPainterPath ring =
        ellipse(50, 52, 46, 13, -18).subtracted(ellipse(50, 52, 33, 6.5, -18));
    paintPlain(p, ring, ringColour);
    paintShape(p, circle(50, 50, 25), l);
    // The near half of the ring passes in front of the planet.
    QPainterPath nearSide;
    // Covers everything below the ring's long axis. Turned by the same -18 degrees about the same
    // centre, it cuts the ring exactly along that axis.
    nearSide.addRect(QRectF(-10, 52, 120, 60));
    paintPlain(p, ring.intersected(turned(nearSide, -18, 50, 52)), ringColour);
}

// One table row: a plain function to call and the values passed to it. The colour is kept as an
// 0xRRGGBB number, which rgb() converts on use.
struct Face {
    void (*draw)(QPainter&, const Look&);
    unsigned colour;
    Fill fill;
    const char* name;  // German, UTF-8: what a player calls the picture
};

// Face n is row n - 1, so moving a row gives the number another picture, name and colour; the
// logo's fan asks for faces 1 and 7 by number. Keep the rows in step with kFaceCount: a surplus
// row doesn't compile, but a missing one leaves a null draw pointer that paintMotif() would call.
constexpr std::array<Face, kFaceCount> kFaces{{
    {heart, 0xe03a3e, Fill::Solid, "Herz"},              // 1
    {starMotif, 0xf7c325, Fill::Dots, "Stern"},          // 2
    {moon, 0x4a55c4, Fill::Dots, "Mond"},                // 3
    {drop, 0x2f9be0, Fill::Rings, "Tropfen"},            // 4
    {leaf, 0x7aa12f, Fill::Solid, "Blatt"},              // 5
    {gem, 0x1fb8b0, Fill::Solid, "Edelstein"},           // 6
    {sun, 0xf59b18, Fill::Solid, "Sonne"},               // 7
    {flower, 0xe2589e, Fill::Rings, "Blume"},            // 8
    {fish, 0xf06c4b, Fill::Checks, "Fisch"},             // 9
    {bird, 0x3b7dd8, Fill::Solid, "Vogel"},              // 10
    {tree, 0x2e8b47, Fill::Dots, "Baum"},                // 11
    {house, 0xc0533a, Fill::Stripes, "Haus"},            // 12
    {bell, 0xd9a21b, Fill::Rings, "Glocke"},             // 13
    {key, 0x7d6bd1, Fill::Solid, "Schlüssel"},           // 14
    {anchor, 0x24427a, Fill::Stripes, "Anker"},          // 15
    {crown, 0xf2c232, Fill::Solid, "Krone"},             // 16
    {note, 0x8e3fb0, Fill::Solid, "Note"},               // 17
    {cloud, 0x8fb8d9, Fill::Rings, "Wolke"},             // 18
    {lightning, 0xffd21f, Fill::Stripes, "Blitz"},       // 19
    {cat, 0xe8883a, Fill::Stripes, "Katze"},             // 20
    {mushroom, 0xd9352f, Fill::Dots, "Pilz"},            // 21
    {umbrella, 0xc23b8a, Fill::Solid, "Schirm"},         // 22
    {spiral, 0x17a398, Fill::Solid, "Spirale"},          // 23
    {apple, 0xa5c83a, Fill::Solid, "Apfel"},             // 24
    {clover, 0x1e8f6e, Fill::Rings, "Kleeblatt"},        // 25
    {sailboat, 0x3a6fb0, Fill::Stripes, "Segelboot"},    // 26
    {snowflake, 0x58b6e6, Fill::Solid, "Schneeflocke"},  // 27
    {butterfly, 0x9b59d0, Fill::Dots, "Schmetterling"},  // 28
    {hourglass, 0xa7d3e8, Fill::Rings, "Sanduhr"},       // 29
    {rocket, 0xd63a4a, Fill::Stripes, "Rakete"},         // 30
    {cherries, 0xb3122e, Fill::Solid, "Kirschen"},       // 31
    {planet, 0xe0a458, Fill::Stripes, "Saturn"},         // 32
}};

}  // namespace

void paintMotif(QPainter& p, int face) {
    // Faces count from 1. A 0, the card back, becomes -1 and then a huge index, so at() throws
    // std::out_of_range, as it does for a number above kFaceCount. Callers have to sort out the
    // back first.
    const Face& f = kFaces.at(static_cast<std::size_t>(face - 1));
    f.draw(p, Look{rgb(f.colour), f.fill});
}

QString motifName(int face) {
    // The names are UTF-8 bytes, and "Schlüssel" has a letter outside ASCII, so the conversion
    // must name the encoding.
    return QString::fromUtf8(kFaces.at(static_cast<std::size_t>(face - 1)).name);
}

// Gives the plain table colour without the fill pattern, for tinting what surrounds a motif, as
// the fan cards of the logo do. The range rule of paintMotif() applies here too.
QColor motifColour(int face) {
    return rgb(kFaces.at(static_cast<std::size_t>(face - 1)).colour);
}

}  // namespace artwork
