// The JPEG reader: takes a file whole at load, knows its size at once, decodes when drawn.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace toolkit {

class TBitmap;

// Decoding uses libjpeg's own defaults (full scale, accurate transform, smooth chroma
// upsampling, full colour); rotation tags in the file are not applied. Decoder warnings,
// such as data that ends early, are not errors: the picture is used as decoded.
class TJPEGImage {
public:
    // Reads the whole file and its header. Throws toolkit::Exception with
    // "Cannot open file \"<full path>\". <reason>" when the file cannot be read, and
    // "JPEG error #<libjpeg message number>" when the header is not JPEG or is broken.
    // Pictures too large to hold are refused here, before any pixel memory is taken.
    void LoadFromFile(const QString& fileName);

    // Full-scale size from the header; 0 while nothing is loaded.
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return data_.isEmpty(); }

    // Draws the picture at its own size with its top-left corner at (left, top) of target,
    // clipped to target, which must be QImage::Format_RGB32. Only the rows and columns that
    // land in target are kept in memory. Throws "JPEG error #<n>" for damage that the
    // decoder cannot get past; then the area the picture would cover is left white.
    void Draw(QImage& target, int left, int top) const;

    // Makes target the square of side min(Width, Height) showing the middle of the picture
    // (white where decoding failed): of a tall picture (Height - Width) / 2 rows are cut off at
    // the top, of a wide one (Width - Height) / 2 columns at the left, the rest at the other
    // side.
    void drawCenteredSquareInto(TBitmap& target) const;

    // The whole picture, decoded.
    QImage toImage() const;

    // Pictures with more pixels than this are refused (a 32-bit copy would need 1 GiB).
    static constexpr qint64 kMaxPixels = qint64{1} << 28;
    // Progressive files with more scans than this are refused: each scan walks the whole
    // picture, so a crafted file could keep the decoder busy for a very long time.
    static constexpr int kMaxScans = 100;

private:
    QByteArray data_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace toolkit
