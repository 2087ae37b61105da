// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives over QPainter with the semantics the board painting relies on.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QString>

#include "toolkit/drawing/area_scaling.h"
#include "toolkit/drawing/bitmap.h"

class QPaintDevice;

namespace toolkit {

// A rectangle as corners: Right and Bottom are the first column and row outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The one rule that maps a logical coordinate to device pixels at a ratio: rounded half up.
// Every edge drawn at that ratio goes through it, so shapes that share an edge meet exactly.
int toDevicePixels(int logical, qreal ratio);

// Draws on a bitmap or a widget. Coordinates are logical pixels; a bitmap made at a device pixel
// ratio (its image's devicePixelRatio) is drawn in its own pixels: every edge mapped by
// toDevicePixels, pictures copied pixel for pixel, text rendered at the ratio. On a device without
// pixels every drawing call does nothing; measuring still works.
class TCanvas {
public:
    explicit TCanvas(QPaintDevice* device);
    explicit TCanvas(TBitmap& bitmap);
    // A canvas on a band of a larger picture made at the ratio: band (of ratio 1) holds that
    // picture's device rows from firstRow on. It draws what a canvas on the whole picture would,
    // cut to the band, so that the bands of one picture can be painted by several threads.
    TCanvas(QImage& band, int firstRow, qreal ratio);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    QColor penColor{Qt::black};
    QColor brushColor{Qt::white};
    QColor textColor{Qt::black};
    // The font of TextOut and of the measuring; the application's default font until set.
    QFont Font;

    // The device pixel ratio drawn at; 1 on a widget and on a bitmap made without one.
    qreal Ratio() const { return ratio_; }
    int Device(int logical) const { return toDevicePixels(logical, ratio_); }

    // Outline with the pen (1 logical pixel) and fill with the brush the pixels X1..X2-1,
    // Y1..Y2-1. Corners may come in any order; a rectangle without area draws nothing.
    void Rectangle(int X1, int Y1, int X2, int Y2);

    // Fills with the brush every device pixel of the surface outside the region (in device
    // pixels): the background around pictures that are drawn over the rest, each pixel written
    // once.
    void FillOutside(const QRegion& devicePixels);

    // The whole picture scaled into r (pixels Left..Right-1, Top..Bottom-1). Nothing for a
    // missing or empty picture, and nothing when r has no area or is inverted: the card under
    // it keeps showing white.
    void StretchDraw(const TRect& r, const TBitmap* picture);

    // Copies an image pixel for pixel (its own device pixels, whatever ratio it names) with its
    // top-left corner at (x, y); nothing for a null image.
    void Draw(int x, int y, const QImage& image);
    void Draw(int x, int y, const TBitmap& picture) { Draw(x, y, picture.image()); }

    // Text in Font with its top-left corner at (x, y), in textColor on a transparent background.
    void TextOut(int x, int y, const QString& text);
    // Width and height of text in Font, in logical pixels; the height is the font's full line
    // height whatever the text, like the platform's text extent.
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

private:
    void drawPixels(int deviceX, int deviceY, const QImage& image);

    QPainter painter_;
    QRect deviceArea_;         // the pixels drawn on, in the coordinates of the whole picture
    QImage* image_ = nullptr;  // a bitmap's image, whose ratio is set back when drawing ends
    qreal ratio_ = 1;
};

}  // namespace toolkit
