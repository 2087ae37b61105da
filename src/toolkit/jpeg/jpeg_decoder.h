// SPDX-License-Identifier: GPL-3.0-or-later
// Reads JPEG pictures: the header first, then the pixels once, scaled and cut as asked.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <string>

namespace toolkit {

struct JpegHeader {
    int width = 0;  // full-scale size
    int height = 0;
    // The bytes of the first comment (COM) segment; empty when the file has none.
    QByteArray comment;
    // What libjpeg takes besides the target to decode the picture at any scale: all its
    // coefficients when it has several scans (progressive), else a few rows.
    qint64 workingMemory = 0;
};

// One libjpeg decompressor over a file or bytes in memory. The header is parsed once, when the
// decoder is made; the pixels are decoded once, by decodeInto. Decoding uses libjpeg's accurate
// transform, smooth chroma upsampling and full colour; rotation tags are not applied. CMYK and
// YCCK pictures are turned into RGB, inverted ones (those with Adobe's APP14 marker) too.
// Decoder warnings, such as data that ends early, are not errors.
//
// Failures throw toolkit::Exception:
// - "Cannot open file \"<full path>\". <reason>" when the file cannot be read;
// - "JPEG error #<libjpeg message number>" when the data is not JPEG or is damaged beyond
//   repair;
// - "<full path>: JPEG picture ..." (or without the path for bytes) for our own limits: more
//   than kMaxPixels, more than kMaxScans scans, more than kMaxWorkingMemory to decode (known
//   from the header, refused before anything is taken), or no memory for the pixels.
class JpegDecoder {
public:
    struct State;  // libjpeg's side, plain data only

    // Reads no more of the file than its header takes. Folders, pipes and devices are refused
    // without being opened.
    static std::unique_ptr<JpegDecoder> openFile(const QString& fileName);
    // bytes is copied (shared, not duplicated: QByteArray is implicitly shared).
    static std::unique_ptr<JpegDecoder> openBytes(const QByteArray& bytes);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    const JpegHeader& header() const { return header_; }

    // The picture's size when decoded at eighths / 8 of full scale (1..8): each side rounded up.
    QSize scaledSize(int eighths) const;

    // Decodes the picture at eighths / 8 of full scale with its top-left corner at `at` of target,
    // clipped to target (32-bit, as QImage::Format_RGB32). Only the rows and columns that land in
    // target are kept. On failure the area the picture would cover is left white. Only one call
    // per decoder: a second one throws.
    void decodeInto(QImage& target, QPoint at, int eighths = 8);

    // The coefficient memory of progressive pictures is kept from one decode to the next, so
    // that a series of photos does not take fresh pages for each; this frees it, for when no
    // more pictures are to be decoded for a while.
    static void releaseKeptMemory();

    // Pictures with more pixels than this are refused (a 32-bit copy would need 1 GiB).
    static constexpr qint64 kMaxPixels = qint64{1} << 28;
    // Progressive files with more scans than this are refused: each scan walks the whole
    // picture, so a crafted file could keep the decoder busy for a very long time.
    static constexpr int kMaxScans = 100;
    // What libjpeg may take besides the pixels: a progressive or multi-scan picture holds all
    // its coefficients, 2 bytes a sample (36 MB for 4000 x 3000 at 4:2:0, 600 MB for 100
    // megapixels at 4:4:4, the most a camera, phone or image program writes).
    static constexpr long kMaxWorkingMemory = 1024L << 20;

private:
    explicit JpegDecoder(QString name);
    void open();
    std::string failureMessage() const;
    [[noreturn]] void fail();

    std::unique_ptr<State> s_;
    QString name_;      // the full path of a file, empty for bytes
    QByteArray bytes_;  // kept alive while libjpeg reads them
    JpegHeader header_;
    bool used_ = false;
};

// The whole picture in memory at eighths / 8 of full scale, decoded as JpegDecoder does it.
QImage decodeJpeg(const QByteArray& bytes, int eighths = 8);

}  // namespace toolkit
