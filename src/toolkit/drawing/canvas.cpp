// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives over QPainter with the semantics the board painting relies on.
#include "toolkit/drawing/canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace toolkit {

int toDevicePixels(int logical, qreal ratio) {
    const double device = std::floor(static_cast<double>(logical) * ratio + 0.5);
    return static_cast<int>(std::clamp(device, double{INT_MIN}, double{INT_MAX}));
}

TCanvas::TCanvas(QPaintDevice* device) {
    if (device && device->width() > 0 && device->height() > 0) {
        painter_.begin(device);
    }
}

TCanvas::TCanvas(TBitmap& bitmap)
    : image_(&bitmap.image()), ratio_(bitmap.image().devicePixelRatio()) {
    if (bitmap.Empty()) {
        return;
    }
    // QPainter would scale everything by the image's ratio; this canvas places each edge on the
    // device pixels itself, so it paints on the image as one of ratio 1 meanwhile. Only the
    // image's description changes, not its pixels.
    image_->setDevicePixelRatio(1);
    painter_.begin(image_);
    deviceArea_ = image_->rect();
}

TCanvas::TCanvas(QImage& band, int firstRow, qreal ratio) : ratio_(ratio) {
    if (band.isNull()) {
        return;
    }
    painter_.begin(&band);
    painter_.translate(0, -firstRow);
    deviceArea_ = band.rect().translated(0, firstRow);
}

TCanvas::~TCanvas() {
    if (painter_.isActive()) {
        painter_.end();
    }
    if (image_ && !image_->isNull()) {
        image_->setDevicePixelRatio(ratio_);
    }
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    if (X1 > X2) {
        std::swap(X1, X2);
    }
    if (Y1 > Y2) {
        std::swap(Y1, Y2);
    }
    X1 = Device(X1);
    Y1 = Device(Y1);
    X2 = Device(X2);
    Y2 = Device(Y2);
    if (!painter_.isActive() || X1 == X2 || Y1 == Y2) {
        return;
    }
    const int w = X2 - X1;
    const int h = Y2 - Y1;
    const int pen = std::max(1, Device(1));
    if (w <= 2 * pen || h <= 2 * pen) {
        painter_.fillRect(QRect(X1, Y1, w, h), penColor);
        return;
    }
    // The outline as four strips around the fill: no pixel is written twice, which counts when
    // the rectangle is the whole surface.
    painter_.fillRect(QRect(X1, Y1, w, pen), penColor);
    painter_.fillRect(QRect(X1, Y2 - pen, w, pen), penColor);
    painter_.fillRect(QRect(X1, Y1 + pen, pen, h - 2 * pen), penColor);
    painter_.fillRect(QRect(X2 - pen, Y1 + pen, pen, h - 2 * pen), penColor);
    painter_.fillRect(QRect(X1 + pen, Y1 + pen, w - 2 * pen, h - 2 * pen), brushColor);
}

void TCanvas::FillOutside(const QRegion& devicePixels) {
    if (!painter_.isActive()) {
        return;
    }
    for (const QRect& r : QRegion(deviceArea_).subtracted(devicePixels)) {
        painter_.fillRect(r, brushColor);
    }
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap* picture) {
    if (!painter_.isActive() || !picture || picture->Empty() || r.Right <= r.Left ||
        r.Bottom <= r.Top) {
        return;
    }
    const int left = Device(r.Left);
    const int top = Device(r.Top);
    const int right = Device(r.Right);
    const int bottom = Device(r.Bottom);
    if (right > left && bottom > top) {
        drawPixels(left, top, stretchImage(picture->image(), right - left, bottom - top));
    }
}

void TCanvas::Draw(int x, int y, const QImage& image) {
    drawPixels(Device(x), Device(y), image);
}

void TCanvas::drawPixels(int deviceX, int deviceY, const QImage& image) {
    if (!painter_.isActive() || image.isNull()) {
        return;
    }
    if (image.devicePixelRatio() == 1) {
        painter_.drawImage(deviceX, deviceY, image);
    } else {
        painter_.drawImage(QRect(QPoint(deviceX, deviceY), image.size()), image);
    }
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (!painter_.isActive()) {
        return;
    }
    painter_.setFont(Font);
    painter_.setPen(textColor);
    painter_.setBackgroundMode(Qt::TransparentMode);
    // Laid out in logical pixels, rendered at the ratio: sharp on a high-resolution screen.
    const QTransform devicePixels = painter_.transform();
    painter_.setTransform(QTransform::fromScale(ratio_, ratio_) * devicePixels);
    painter_.drawText(QPoint(x, y + QFontMetrics(Font).ascent()), text);
    painter_.setTransform(devicePixels);
}

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(Font).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const {
    return QFontMetrics(Font).height();
}

}  // namespace toolkit
