// SPDX-License-Identifier: GPL-3.0-or-later
// The card back and the frame every face shares: a light tinted ground under one bold motif.
#include <QRadialGradient>

#include "artwork.h"
#include "motifs.h"
#include "paint_kit.h"

namespace artwork {

namespace {

const QColor kGold{212, 165, 60};
const QColor kDeep{12, 44, 74};

// Draws in a square of 100 x 100 units, which drawCard scales to the picture's side. The order
// matters: the ground covers everything, and the motif comes last so that it lies over the frame.
// paintMotif is entered with the frame's pen and no brush still set.
void paintFace(QPainter& p, int face) {
    const QColor tint = motifColour(face);
    QRadialGradient ground(QPointF(50, 42), 75);
    ground.setColorAt(0, mix(Qt::white, tint, 0.05));
    ground.setColorAt(1, mix(Qt::white, tint, 0.26));
    p.fillRect(QRectF(0, 0, 100, 100), ground);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(mix(Qt::white, tint, 0.5), 0.9));
    p.drawRoundedRect(QRectF(3, 3, 94, 94), 6, 6);

    paintMotif(p, face);
}

// Diamond lattice, gold borders and a rosette: symmetric both ways, dark where faces are light.
void paintBack(QPainter& p) {
    QRadialGradient ground(QPointF(50, 50), 70);
    ground.setColorAt(0, QColor(30, 104, 128));
    ground.setColorAt(1, kDeep);
    p.fillRect(QRectF(0, 0, 100, 100), ground);

    const QRectF field(9, 9, 82, 82);
    // The clip keeps lattice and dots inside the field; restore() lifts it again, or the borders
    // outside the field would be cut away.
    p.save();
    p.setClipRect(field);
    QColor lattice = kGold;
    lattice.setAlpha(120);
    p.setPen(QPen(lattice, 0.7));
    const qreal step = 8.2;
    // A diagonal shifted by 100 or more misses the square. 14 steps of 8.2 reach 114.8, so both
    // directions are covered from corner to corner.
    for (int k = -14; k <= 14; ++k) {
        const qreal d = k * step;
        p.drawLine(QPointF(0 + d, 0), QPointF(100 + d, 100));
        p.drawLine(QPointF(0 + d, 100), QPointF(100 + d, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(lattice);
    // A dot in the middle of every diamond.
    for (int i = -11; i <= 11; ++i) {
        for (int j = -11; j <= 11; ++j) {
            // Lattice lines cross where i and j are both even or both odd, as at (50, 50) and
            // (58.2, 50); an odd sum is the middle between them, here i = 1, j = 0 at (54.1, 50).
            // The test is against 0 because a negative odd sum gives -1.
            if ((i + j) % 2 != 0) {
                p.drawEllipse(QPointF(50 + i * step / 2, 50 + j * step / 2), 0.8, 0.8);
            }
        }
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGold, 1.6));
    p.drawRoundedRect(QRectF(3, 3, 94, 94), 6, 6);
    p.setPen(QPen(kGold, 0.8));
    p.drawRoundedRect(QRectF(8.5, 8.5, 83, 83), 3, 3);
    for (const QPointF& c :
         {QPointF(8.5, 8.5), QPointF(91.5, 8.5), QPointF(8.5, 91.5), QPointF(91.5, 91.5)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawPath(star(c.x(), c.y(), 4, 3.6, 1.2, 0));
    }
    for (const QPointF& c :
         {QPointF(50, 8.5), QPointF(50, 91.5), QPointF(8.5, 50), QPointF(91.5, 50)}) {
        // Uses the gold brush and the absent pen left by the corner loop above.
        p.drawPath(star(c.x(), c.y(), 4, 2.8, 1.0, 0));
    }

    // The medallion in the middle.
    p.setPen(QPen(kGold, 1.8));
    p.setBrush(kDeep);
    p.drawEllipse(QPointF(50, 50), 21, 21);
    p.setPen(QPen(kGold, 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 17.5, 17.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(star(50, 50, 8, 16, 6.5, -90));
    p.setBrush(QColor(250, 238, 205));
    // Turned by 22.5 degrees against the star below, half the 45 degrees between eight points, so
    // its points fall between the larger ones.
    p.drawPath(star(50, 50, 8, 9, 4.5, -67.5));
    p.setBrush(QColor(30, 104, 128));
    p.drawEllipse(QPointF(50, 50), 3.2, 3.2);
}

}  // namespace

QString cardName(int index) {
    return index == 0 ? QStringLiteral("Rückseite") : motifName(index);
}

// A new QImage holds undefined pixels, hence the fill before painting. At the default side of 480
// one unit is 4.8 pixels. Every index other than 0 goes to paintFace unchecked, so callers must
// keep to 0 to 32.
QImage drawCard(int index, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 100.0, side / 100.0);
    if (index == 0) {
        paintBack(p);
    } else {
        paintFace(p, index);
    }
    return image;
}

}  // namespace artwork
