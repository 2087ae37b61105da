// SPDX-License-Identifier: GPL-3.0-or-later
// The maker's logo, the globe glyph of the web-page button and the application icon.
#include <QLinearGradient>
#include <QRadialGradient>

#include "artwork.h"
#include "lettering.h"
#include "motifs.h"
#include "paint_kit.h"

namespace artwork {

namespace {

// Paints the logo, the two-state globe strip and the icon with QPainter and returns each as a new
// QImage. The logo is built back to front, ground, badge, fan of cards, then lettering, so the
// order of its calls decides what covers what. Its cards come from drawCard() and paintMotif(),
// while the icon draws its own two cards on a 256-unit grid scaled to the wanted size. The globe
// is painted once, and its finished pixels are then read back to make the grey twin.
const QColor kNavy{12, 44, 74};
const QColor kTeal{31, 111, 139};
const QColor kGold{212, 165, 60};

// One card of the fan, drawn with the set's own back and motifs.
// A face card shows its motif at motifAt (card coordinates), where the fan leaves it visible.
void paintFanCard(QPainter& p, const QPointF& pivot, qreal degrees, int index,
                  const QPointF& motifAt = {}, qreal motifScale = 0.66) {
    // The origin is the fan's pivot, 4 units below the card's bottom edge (y = -4), so turning the
    // painter swings the card round that point like a card held in a hand.
    const QRectF card(-36, -104, 72, 100);
    p.save();
    p.translate(pivot);
    p.rotate(degrees);
    QPainterPath outline;
    outline.addRoundedRect(card, 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow goes down before the clip is set; inside the clip its offset edge would be cut
    // away.
    p.drawPath(outline.translated(2.5, 3));
    p.setClipPath(outline);
    if (index == 0) {
        // The back is a pattern, so the middle of the square picture serves as the card.
        const QImage back = drawCard(0, 200).scaled(QSize(100, 100), Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
        // The 100-wide picture runs from x = -50 to 50 and the card from -36 to 36, so the clip
        // trims 14 units on each side.
        p.drawImage(QRectF(card.left() - 14, card.top(), 100, 100), back);
    } else {
        const QColor tint = motifColour(index);
        QLinearGradient ground(card.topLeft(), card.bottomLeft());
        ground.setColorAt(0, mix(Qt::white, tint, 0.06));
        ground.setColorAt(1, mix(Qt::white, tint, 0.28));
        p.fillPath(outline, ground);
        // These transforms act on the motif in reverse order: centre the 100 x 100 grid on the
        // origin, shrink it, then place it. At 0.66 it is 66 units wide on a 72-unit card.
        p.translate(card.center() + motifAt);
        p.scale(motifScale, motifScale);
        p.translate(-50, -50);
        paintMotif(p, index);
    }
    // Restoring drops the clip, so the transform is set again for the outline. Under the clip the
    // outer half of the 2.2 stroke would be lost.
    p.restore();
    p.save();
    p.translate(pivot);
    p.rotate(degrees);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 2.2));
    p.drawPath(outline);
    p.restore();
}

void fillText(QPainter& p, const QPainterPath& text, const QBrush& brush, qreal centreX,
              qreal top) {
    // Placement goes by the bounding box, not the path's origin. The brush stays in painter
    // coordinates, so a gradient must be laid out where the text will land.
    const QRectF box = text.boundingRect();
    p.fillPath(text.translated(centreX - box.center().x(), top - box.top()), brush);
}

// The globe in a 16 x 16 cell, centred on a pixel boundary so the middle lines stay sharp.
void paintGlobe(QPainter& p) {
    const QPointF c(7.5, 7.5);
    QRadialGradient sea(QPointF(5.5, 5), 9);
    sea.setColorAt(0, QColor(138, 205, 250));
    sea.setColorAt(1, QColor(22, 92, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(c, 7, 7);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1.0));
    p.drawLine(QPointF(1, 7.5), QPointF(14, 7.5));
    p.drawLine(QPointF(7.5, 1), QPointF(7.5, 14));
    p.drawEllipse(c, 3.2, 6.6);
    // Three units off centre the disc is about 6.3 wide to each side (root of 49 - 9); these lines
    // reach 5.1 and so stay inside it.
    p.drawLine(QPointF(2.4, 4.5), QPointF(12.6, 4.5));
    p.drawLine(QPointF(2.4, 10.5), QPointF(12.6, 10.5));

    p.setPen(QPen(QColor(12, 52, 110), 1.0));
    p.drawEllipse(c, 7, 7);
}

}  // namespace

QImage drawLogo() {
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    QLinearGradient ground(QPointF(0, 0), QPointF(0, kLogoHeight));
    ground.setColorAt(0, QColor(250, 252, 255));
    ground.setColorAt(1, QColor(214, 228, 244));
    // A new QImage holds undefined pixels, so the ground has to cover the whole rectangle before
    // anything else is drawn.
    p.fillRect(image.rect(), ground);
    p.setPen(QPen(QColor(150, 180, 214), 1.5));
    p.drawRoundedRect(QRectF(6, 6, kLogoWidth - 12, kLogoHeight - 12), 14, 14);

    const QPointF centre(153, 116);
    QRadialGradient badge(centre - QPointF(20, 30), 120);
    badge.setColorAt(0, QColor(40, 130, 158));
    badge.setColorAt(1, kNavy);
    p.setPen(QPen(kGold, 4));
    p.setBrush(badge);
    p.drawEllipse(centre, 92, 92);
    p.setPen(QPen(kGold.lighter(115), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 84, 84);
    for (int k = 0; k < 12; ++k) {
        p.save();
        p.translate(centre);
        p.rotate(30.0 * k + 15);
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        // Radius 88 is midway between the gold circles at 84 and 92. The 15 degree offset leaves
        // the very top free, with stars on either side of it.
        p.drawPath(star(0, -88, 4, 3.2, 1.2, 0));
        p.restore();
    }

    const QPointF pivot(153, 192);
    // The upright card is painted last and lies on top. It hides much of the right-hand card,
    // whose motif is therefore small and moved to the upper right: 34 units wide, from x = 0 to 34
    // on a card that ends at 36.
    paintFanCard(p, pivot, -26, 0);
    paintFanCard(p, pivot, 26, 7, QPointF(17, -26), 0.34);
    paintFanCard(p, pivot, 0, 1);

    // The letters are 30 + 8 = 38 high and start at y = 226, so this gradient runs over nearly
    // their full height.
    QLinearGradient ink(QPointF(0, 224), QPointF(0, 262));
    ink.setColorAt(0, kTeal);
    ink.setColorAt(1, kNavy);
    fillText(p, lettering(QStringLiteral("VEL-TOR"), 30, 8, 5), ink, 153, 226);

    p.setPen(QPen(kGold, 1.6));
    p.drawLine(QPointF(62, 278), QPointF(140, 278));
    p.drawLine(QPointF(166, 278), QPointF(244, 278));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(star(153, 278, 4, 6, 2.2, 0));

    fillText(p, lettering(QStringLiteral("DUOMIRA"), 14, 3.2, 7), kNavy, 153, 290);
    return image;
}

QImage drawGlobeGlyph() {
    QImage image(32, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the loop below reads and writes the image's
        // pixels directly.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paintGlobe(p);
    }
    // The disabled state: the same globe in light grey, as toolkits grey out their glyphs.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int grey = qGray(c.rgb());
            // Maps grey 0..255 to 120..230, so black becomes mid grey and white stays below full
            // white; 128 gives 120 + 55 = 175. The alpha is copied, which keeps the smooth edge.
            const int light = 120 + grey * 110 / 255;
            image.setPixelColor(x + 16, y, QColor(light, light, light, c.alpha()));
        }
    }
    return image;
}

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    // Mirrors duomira.svg: the back card first, the face card over it.
    p.save();
    // Turns the card about (104, 140), a little below its centre at (104, 128). The front card is
    // turned the other way about its own point further down.
    p.translate(104, 140);
    p.rotate(-12);
    p.translate(-104, -140);
    QPainterPath back;
    back.addRoundedRect(QRectF(44, 44, 120, 168), 16, 16);
    p.setPen(QPen(kInk, 6));
    p.setBrush(QColor(0x0f, 0x3d, 0x5e));
    p.drawPath(back);
    QPainterPath field;
    field.addRoundedRect(QRectF(56, 56, 96, 144), 8, 8);
    p.save();
    p.setClipPath(field);
    p.setPen(QPen(kGold, 3));
    for (int k = -12; k <= 12; ++k) {
        // Both diagonals start from the same points on y = 0, 24 apart, which makes a lattice of
        // squares standing on their corners; the clip trims it to the inner field.
        const qreal d = 12 + 24.0 * k;
        p.drawLine(QPointF(d, 0), QPointF(d + 256, 256));
        p.drawLine(QPointF(d, 0), QPointF(d - 256, 256));
    }
    // Ends the clip but keeps the card's rotation, so the field's border is stroked at full width.
    p.restore();
    p.setPen(QPen(kGold, 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(field);
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(104, 128), 22, 22);
    p.restore();

    p.save();
    p.translate(152, 140);
    p.rotate(10);
    p.translate(-152, -140);
    p.setPen(QPen(kInk, 6));
    p.setBrush(QColor(0xff, 0xfa, 0xf0));
    p.drawRoundedRect(QRectF(92, 52, 120, 168), 16, 16);
    // Puts a 100-unit grid at 0.8 scale over 112..192 by 96..176, centred on the card's middle
    // (152, 136). The 6.25 pen below becomes 5 units wide.
    p.translate(112, 96);
    p.scale(0.8, 0.8);
    // The same control points as heartShape() in motifs.cpp; a change to one heart needs the other
    // changed too if they are to match.
    QPainterPath heart(QPointF(50, 84));
    heart.cubicTo(22, 64, 12, 47, 14, 34);
    heart.cubicTo(16, 20, 30, 14, 40, 17);
    heart.cubicTo(45, 19, 48, 23, 50, 28);
    heart.cubicTo(52, 23, 55, 19, 60, 17);
    heart.cubicTo(70, 14, 84, 20, 86, 34);
    heart.cubicTo(88, 47, 78, 64, 50, 84);
    heart.closeSubpath();
    p.setPen(QPen(kInk, 6.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xe0, 0x3a, 0x3e));
    p.drawPath(heart);
    p.restore();
    return image;
}

}  // namespace artwork
