// SPDX-License-Identifier: GPL-3.0-or-later
// Shape helpers and the common fill-and-outline treatment of the face motifs.
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

// Builds vector outlines and paints them in one layered style. The geometry helpers return paths
// without touching a painter, so their results can be merged, turned or thickened before painting.
// The main painting routine lays down shadow, base fill, clipped pattern and ink outline in that
// order, since a later layer covers the edges of an earlier one. The pattern code changes pen,
// brush and transform without undoing it, and relies on its caller's save and restore.
constexpr qreal kOutline = 2.8;

qreal luminance(const QColor& c) {
    return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
}

// Light on dark colours, dark on light ones, so the pattern survives conversion to grey.
QColor patternColour(const QColor& base) {
    // Pure yellow has luminance 0.886 and moves 38 % towards ink; pure red has 0.299 and moves 62
    // % towards white.
    return luminance(base) > 0.55 ? mix(base, kInk, 0.38) : mix(base, Qt::white, 0.62);
}

// Draws past the box on purpose; the clip set by paintShape trims the surplus to the shape.
void drawPattern(QPainter& p, const QRectF& box, const Look& look) {
    const QColor pattern = patternColour(look.colour);
    switch (look.fill) {
        case Fill::Solid:
        case Fill::Rings:
            break;
        case Fill::Stripes: {
            p.setPen(QPen(pattern, 2.9, Qt::SolidLine, Qt::FlatCap));
            const qreal span = box.width() + box.height();
            // Lines rise at 45 degrees, so a horizontal step of 8.5 puts them about 6.0 apart,
            // leaving gaps of about 3.1 beside the 2.9 pen.
            for (qreal d = -span; d < span; d += 8.5) {
                p.drawLine(QPointF(box.left() + d, box.bottom()),
                           QPointF(box.left() + d + box.height(), box.top()));
            }
            break;
        }
        case Fill::Dots: {
            p.setPen(Qt::NoPen);
            p.setBrush(pattern);
            const qreal step = 7.6;
            int row = 0;
            // Rows lie 0.866 of a step apart and odd rows shift by half a step, so neighbouring
            // dots are equally far apart: 3.8 across and 6.58 down is again 7.6.
            for (qreal y = box.top() - step; y < box.bottom() + step; y += step * 0.866, ++row) {
                const qreal shift = (row % 2) * step / 2;
                for (qreal x = box.left() - step + shift; x < box.right() + step; x += step) {
                    p.drawEllipse(QPointF(x, y), 2.1, 2.1);
                }
            }
            break;
        }
        case Fill::Checks: {
            p.setPen(Qt::NoPen);
            p.setBrush(pattern);
            const QPointF c = box.center();
            p.translate(c);
            p.rotate(45);
            const qreal step = 7.0;
            // A 60 x 40 box gives n = 14, a reach of 98 from the centre, well beyond its half
            // diagonal of 36, so the turned grid still covers the corners.
            const int n = static_cast<int>(std::ceil(box.width() + box.height()) / step);
            for (int i = -n; i <= n; ++i) {
                for (int j = -n; j <= n; ++j) {
                    // Odd negative sums give -1, not 1, so the test compares with 0.
                    if ((i + j) % 2 == 0) {
                        p.drawRect(QRectF(i * step, j * step, step, step));
                    }
                }
            }
            break;
        }
    }
}

}  // namespace

// t = 0 gives a and t = 1 gives b; t is not clamped, and the alpha of both colours is dropped.
QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QPainterPath circle(qreal cx, qreal cy, qreal r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry, qreal degrees) {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    // QTransform applies the last call first: the ellipse turns about its own centre at the
    // origin, then moves to (cx, cy).
    t.translate(cx, cy);
    t.rotate(degrees);
    return t.map(path);
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first) {
            path.moveTo(pt);
            first = false;
        } else {
            path.lineTo(pt);
        }
    }
    path.closeSubpath();
    return path;
}

// Tips and notches alternate every 180 / points degrees, starting with a tip. As y grows
// downwards, five points at -90 degrees put the first tip straight up and the next notch at -54.
QPainterPath star(qreal cx, qreal cy, int points, qreal outer, qreal inner, qreal degrees) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        const qreal a = (degrees + 180.0 * i / points) * std::numbers::pi / 180.0;
        const QPointF pt(cx + r * std::cos(a), cy + r * std::sin(a));
        if (i == 0) {
            path.moveTo(pt);
        } else {
            path.lineTo(pt);
        }
    }
    path.closeSubpath();
    return path;
}

QPainterPath roundRect(qreal x, qreal y, qreal w, qreal h, qreal r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

QPainterPath thick(const QPainterPath& centre, qreal width, Qt::PenCapStyle cap,
                   Qt::PenJoinStyle join) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    // Simplifying removes edges where the stroke overlaps itself, which would otherwise be inked
    // as lines inside the shape.
    return stroker.createStroke(centre).simplified();
}

// Borders between overlapping parts vanish, so paintShape draws one outline around the whole; an
// empty list gives an empty path.
QPainterPath unite(std::initializer_list<QPainterPath> parts) {
    QPainterPath all;
    for (const QPainterPath& part : parts) {
        all = all.united(part);
    }
    return all.simplified();
}

// Moves the centre to the origin, turns, and moves back. About (50, 50), 90 degrees takes (50, 10)
// to (90, 50), clockwise on screen.
QPainterPath turned(const QPainterPath& path, qreal degrees, qreal cx, qreal cy) {
    QTransform t;
    t.translate(cx, cy);
    t.rotate(degrees);
    t.translate(-cx, -cy);
    return t.map(path);
}

QPainterPath mirroredX(const QPainterPath& path, qreal axis) {
    // x becomes 2 * axis - x: with the axis at 50, 30 lands on 70, and y stays.
    QTransform t(-1, 0, 0, 1, 2 * axis, 0);
    return t.map(path);
}

void paintShape(QPainter& p, const QPainterPath& shape, const Look& look) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(shape.translated(1.3, 1.9));

    const QRectF box = shape.boundingRect();
    if (look.fill == Fill::Rings) {
        p.setBrush(mix(look.colour, Qt::white, 0.74));
    } else {
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0, look.colour.lighter(114));
        shade.setColorAt(1, look.colour.darker(108));
        p.setBrush(shade);
    }
    p.drawPath(shape);

    // The inner save confines the clip and the pattern's transform, so the outline below is drawn
    // unclipped and unrotated.
    p.save();
    p.setClipPath(shape);
    if (look.fill == Fill::Rings) {
        // An inner band in the colour, then a fine inner line: the double outline.
        p.setBrush(Qt::NoBrush);
        // The pen is centred on the edge and the clip hides its outer half, leaving a band 6 wide.
        p.setPen(QPen(look.colour, 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shape);
        QPainterPathStroker band;
        band.setWidth(13.0);
        band.setJoinStyle(Qt::RoundJoin);
        // Cuts 6.5 off the inside of the edge, so the 1.3 line covers the band's rim at 6. Where
        // the shape is narrower than 13 nothing remains and no line appears.
        const QPainterPath inner = shape.subtracted(band.createStroke(shape));
        p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(inner);
    } else {
        drawPattern(p, box, look);
    }
    p.restore();

    // The restore brought back the base brush; without clearing it, this last drawPath would paint
    // over the pattern.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, kOutline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    p.restore();
}

void paintPlain(QPainter& p, const QPainterPath& shape, const QColor& colour) {
    p.save();
    p.setBrush(colour);
    p.setPen(QPen(kInk, kOutline * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    p.restore();
}

// Leaves pen and brush set for the caller's following strokes, unlike inkFill, which restores the
// painter.
void inkPen(QPainter& p, qreal width) {
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void inkFill(QPainter& p, const QPainterPath& path) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(path);
    p.restore();
}

}  // namespace artwork
