// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG reader of the picture files: knows a file's size from its header at load, decodes
// when drawn, at full scale or reduced.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

#include "toolkit/jpeg/jpeg_decoder.h"

namespace toolkit {

// Decoding as JpegDecoder does it; see there for the messages of every failure.
class TJPEGImage {
public:
    TJPEGImage();
    ~TJPEGImage();
    TJPEGImage(TJPEGImage&&) noexcept;
    TJPEGImage& operator=(TJPEGImage&&) noexcept;

    // Opens the file and reads its header, no more. A picture that fails to load leaves the
    // reader empty.
    void LoadFromFile(const QString& fileName);

    // Full-scale size from the header; 0 while nothing is loaded.
    int Width() const { return header_.width; }
    int Height() const { return header_.height; }
    bool Empty() const { return header_.width == 0; }
    // The file's comment (COM segment), empty when it has none.
    const QByteArray& Comment() const { return header_.comment; }
    // What decoding takes besides the target (see JpegHeader::workingMemory).
    qint64 WorkingMemory() const { return header_.workingMemory; }

    // Drawing decodes at eighths / 8 of full scale (1..8; 8 is full scale, the default). libjpeg
    // reduces while it decodes, so a reduced picture costs only its own pixels.
    void SetScale(int eighths);
    int Scale() const { return eighths_; }
    // The size drawn at the current scale: each side rounded up.
    int ScaledWidth() const;
    int ScaledHeight() const;

    // Draws the picture at its scaled size with its top-left corner at (left, top) of target,
    // clipped to target, which must be 32-bit (QImage::Format_RGB32). Only the rows and columns
    // that land in target are kept in memory. Throws "JPEG error #<n>" for damage that the
    // decoder cannot get past; then the area the picture would cover is left white. The first
    // draw after a load continues the decoder that read the header; later ones read the file
    // again.
    void Draw(QImage& target, int left, int top) const;

    // The whole picture at the current scale, decoded.
    QImage toImage() const;

    // A 32-bit picture of width x height to Draw into (null for a size without area), or the
    // file's own refusal, naming it, when there is no memory for it.
    QImage newPicture(int width, int height) const;

    static constexpr qint64 kMaxPixels = JpegDecoder::kMaxPixels;
    static constexpr int kMaxScans = JpegDecoder::kMaxScans;

private:
    QString fileName_;
    JpegHeader header_;
    int eighths_ = 8;
    mutable std::unique_ptr<JpegDecoder> fresh_;  // the loading decoder, until the first draw
};

}  // namespace toolkit
