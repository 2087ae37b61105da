// SPDX-License-Identifier: GPL-3.0-or-later
// Shared shapes and the one way every face motif is filled and outlined, so the set stays a family.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

namespace artwork {

// Ink for outlines and details: a warm near-black that reads on every tint.
inline const QColor kInk{43, 38, 51};

// Fills differ from face to face as much as colours do, so faces stay apart without colour.
enum class Fill { Solid, Stripes, Dots, Rings, Checks };

struct Look {
    QColor colour;
    Fill fill;
};

QColor mix(const QColor& a, const QColor& b, qreal t);

QPainterPath circle(qreal cx, qreal cy, qreal r);
QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry, qreal degrees = 0);
QPainterPath polygon(std::initializer_list<QPointF> points);
QPainterPath star(qreal cx, qreal cy, int points, qreal outer, qreal inner, qreal degrees);
QPainterPath roundRect(qreal x, qreal y, qreal w, qreal h, qreal r);
// The area a pen of this width would cover along the path.
QPainterPath thick(const QPainterPath& centre, qreal width, Qt::PenCapStyle cap = Qt::RoundCap,
                   Qt::PenJoinStyle join = Qt::RoundJoin);
QPainterPath unite(std::initializer_list<QPainterPath> parts);
QPainterPath turned(const QPainterPath& path, qreal degrees, qreal cx = 50, qreal cy = 50);
QPainterPath mirroredX(const QPainterPath& path, qreal axis = 50);

// Shadow, fill with its pattern, dark outline.
void paintShape(QPainter& p, const QPainterPath& shape, const Look& look);
// A second part in its own colour, same treatment but a plain fill.
void paintPlain(QPainter& p, const QPainterPath& shape, const QColor& colour);
void inkPen(QPainter& p, qreal width);
void inkFill(QPainter& p, const QPainterPath& path);

}  // namespace artwork
