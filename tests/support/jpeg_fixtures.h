// SPDX-License-Identifier: GPL-3.0-or-later
// Makes JPEG files for tests with libjpeg's encoder, and damages them on purpose.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace testsupport {

// Cmyk and Ycck are stored as print software writes them: Adobe's APP14 marker, inverted inks.
enum class JpegKind { Baseline, Greyscale, Progressive, Cmyk, Ycck };

// Chroma subsampling of colour files (libjpeg's default is 2x2).
enum class Chroma { Full, Half, Quarter };  // 4:4:4, 4:2:2, 4:2:0

struct JpegOptions {
    JpegKind kind = JpegKind::Baseline;
    Chroma chroma = Chroma::Quarter;
    int quality = 95;
    // Progressive colour only: 0 gives libjpeg's simple progression (10 scans); n >= 4 a
    // valid scan script of exactly n scans (at most 379).
    int scans = 0;
};

// Encodes picture (any format; greyscale files take its grey values) with the program's own
// encoder; the decoder under test is checked against referenceDecode, a separate one.
QByteArray encodeJpeg(const QImage& picture, const JpegOptions& options = {});

// A plain decode with libjpeg's defaults at eighths / 8 of full scale, as a reference for the
// reader under test. Only for files in RGB or grey that decode without error.
QImage referenceDecode(const QByteArray& jpeg, int eighths = 8);
// Pixels as a loaded card picture holds them: 24 bits each.
QImage asHeld(const QImage& pixels);

// Writes bytes to path, replacing the file; fails the test run loudly when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
// Encodes and writes; returns path.
QString writeJpeg(const QString& path, const QImage& picture, const JpegOptions& options = {});

// Patterns.
QImage solidPicture(int width, int height, const QColor& colour);
// Every pixel differs from its neighbours, so any shift by a row or column shows.
QImage noisePicture(int width, int height, quint32 seed = 1);
// Like a photograph: smooth gradients, a soft-edged shape, fine texture and sensor grain.
QImage photoPicture(int width, int height, quint32 seed = 1);
// Big blocks of pure colours for checking channel order and orientation: the picture is split
// into 2 x 2 quarters, red top-left, green top-right, blue bottom-left, white bottom-right.
QImage quartersPicture(int width, int height);

// The markers of a JPEG stream in order, entropy-coded data skipped. offset is where the
// 0xFF is; length counts the segment's bytes after the marker (0 for markers without one).
struct JpegSegment {
    int marker;
    qsizetype offset;
    qsizetype length;
};
std::vector<JpegSegment> jpegSegments(const QByteArray& jpeg);
// Offset of the n-th (from 0) marker of this kind, -1 when there is none.
qsizetype findMarker(const QByteArray& jpeg, int marker, int nth = 0);

// Damage.
QByteArray withByte(QByteArray jpeg, qsizetype offset, quint8 value);
QByteArray cutShort(const QByteArray& jpeg, qsizetype keep);
QByteArray garbage(qsizetype size, quint32 seed = 7);
// The frame header (SOF0/SOF1/SOF2) rewritten to claim another size.
QByteArray withClaimedSize(QByteArray jpeg, int width, int height);
// The first scan takes its Huffman tables from slot 3, which no file of encodeJpeg defines.
QByteArray withUndefinedHuffmanTable(QByteArray jpeg);
// The first component uses quantisation table slot 3, which is never defined.
QByteArray withUndefinedQuantTable(QByteArray jpeg);
// A second frame header after the picture data, just before the end marker.
QByteArray withSecondFrameHeader(QByteArray jpeg);
// The n-th scan (from 0) names a component that the frame does not have.
QByteArray withBadScanComponent(QByteArray jpeg, int nthScan);

// The 33 card pictures bild0.jpg .. bild32.jpg, size x size, each one solid colour.
void writeTestPictureSet(const QString& dir, int size);
// The colour of picture i of that set; decoded pixels come within a few levels of it.
QColor testPictureColour(int index);
// The index whose colour is nearest to pixel, -1 when none is close.
int testPictureIndexOf(QRgb pixel);

}  // namespace testsupport
