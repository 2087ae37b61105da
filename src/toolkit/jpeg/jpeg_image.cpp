// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG reader of the picture files, over JpegDecoder: header at load, pixels when drawn.
#include "toolkit/jpeg/jpeg_image.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "toolkit/errors.h"

namespace toolkit {

// Loading keeps the opened decoder and a copy of its header, so sizes need no decoding. Draw uses
// up that decoder, then reopens by name. toImage chains the scaled size, newPicture and Draw.
TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;
TJPEGImage::TJPEGImage(TJPEGImage&&) noexcept = default;
TJPEGImage& TJPEGImage::operator=(TJPEGImage&&) noexcept = default;

void TJPEGImage::LoadFromFile(const QString& fileName) {
    // Old state goes first: if openFile throws, no stale size, name or decoder remains.
    fileName_.clear();
    header_ = JpegHeader{};
    fresh_.reset();
    fresh_ = JpegDecoder::openFile(fileName);
    header_ = fresh_->header();
    fileName_ = fileName;
}

void TJPEGImage::SetScale(int eighths) {
    eighths_ = std::clamp(eighths, 1, 8);
}

int TJPEGImage::ScaledWidth() const {
    // Adding 7 rounds up: 1001 pixels at 3 eighths give (3003 + 7) / 8 = 376. The 64-bit product
    // cannot overflow.
    return static_cast<int>((qint64{header_.width} * eighths_ + 7) / 8);
}

int TJPEGImage::ScaledHeight() const {
    return static_cast<int>((qint64{header_.height} * eighths_ + 7) / 8);
}

void TJPEGImage::Draw(QImage& target, int left, int top) const {
    if (Empty()) {
        return;
    }
    // The move leaves fresh_ null, so a decoder serves one draw only, even if decodeInto throws.
    std::unique_ptr<JpegDecoder> decoder =
        fresh_ ? std::move(fresh_) : JpegDecoder::openFile(fileName_);
    decoder->decodeInto(target, QPoint(left, top), eighths_);
}

QImage TJPEGImage::newPicture(int width, int height) const {
    if (width <= 0 || height <= 0) {
        return QImage();
    }
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) {
        throw Exception(QStringLiteral("%1: not enough memory for a picture of %2 x %3 pixels")
                            .arg(QDir::toNativeSeparators(QFileInfo(fileName_).absoluteFilePath()))
                            .arg(width)
                            .arg(height)
                            .toStdString());
    }
    return picture;
}

QImage TJPEGImage::toImage() const {
    // With nothing loaded this is a null image, and Draw returns before touching it.
    QImage image = newPicture(ScaledWidth(), ScaledHeight());
    Draw(image, 0, 0);
    return image;
}

}  // namespace toolkit
