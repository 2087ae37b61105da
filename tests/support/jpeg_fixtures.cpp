// SPDX-License-Identifier: GPL-3.0-or-later
// Makes JPEG files for tests with libjpeg's encoder, and damages them on purpose.
#include "support/jpeg_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <limits>

#include <QDir>
#include <QFile>

#include <jpeglib.h>

#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_encoder.h"

namespace testsupport {

namespace {

// libjpeg only fails here on a mistake in a test's own fixture: stop loudly.
void abortOnLibjpegError(j_common_ptr cinfo) {
    // libjpeg requires that error_exit does not return to it, hence the abort after the message is
    // printed.
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::fprintf(stderr, "JPEG fixture: libjpeg failed: %s\n", text);
    std::abort();
}

// noreturn lets functions with a result, such as frameHeader, end in this call without a return
// statement.
[[noreturn]] void fixtureMistake(const char* what) {
    std::fprintf(stderr, "JPEG fixture: %s\n", what);
    std::abort();
}

// A valid progressive script for three components with exactly `scans` scans: one DC scan,
// then AC bands spread over the components; bands coded in two steps (successive
// approximation) add one scan each.
std::vector<jpeg_scan_info> scanScript(int scans) {
    // Each of the three components has 63 AC coefficients, so at one coefficient per band there
    // are 189 bands. Each can be coded in two steps, which gives 378 AC scans and, with the DC
    // scan, the limit of 379.
    constexpr int kMaxBands = 3 * 63;
    const int acScans = scans - 1;
    // Four is the least: the DC scan and one AC band for each component.
    if (scans < 4 || acScans > 2 * kMaxBands) {
        fixtureMistake("progressive scan count must be 4 .. 379");
    }
    // Bands are split in two steps only once all 189 are in use: 200 scans give 199 AC scans, so
    // 189 bands and 10 refinements.
    const int bands = std::min(acScans, kMaxBands);
    int refined = acScans - bands;

    std::vector<jpeg_scan_info> script;
    // The zeroed Ss, Se, Ah and Al select coefficient 0 alone at full precision, so the DC values
    // need no refinement.
    jpeg_scan_info dc{};
    dc.comps_in_scan = 3;
    for (int c = 0; c < 3; ++c) {
        dc.component_index[c] = c;
    }
    script.push_back(dc);

    std::vector<jpeg_scan_info> refinements;
    for (int c = 0; c < 3; ++c) {
        // The remainders go to the first components and the first bands, so that 1 to 63 is
        // covered without gap or overlap. With 6 scans the 5 bands split 2, 2, 1; a component with
        // two bands gets 1..32 and 33..63.
        const int own = bands / 3 + (c < bands % 3 ? 1 : 0);
        int start = 1;
        for (int b = 0; b < own; ++b) {
            const int size = 63 / own + (b < 63 % own ? 1 : 0);
            jpeg_scan_info scan{};
            scan.comps_in_scan = 1;
            scan.component_index[0] = c;
            scan.Ss = start;
            scan.Se = start + size - 1;
            // The first step, with Al = 1, leaves out the lowest bit; the second, from Ah = 1 to
            // Al = 0, supplies it.
            if (refined > 0) {
                --refined;
                scan.Al = 1;
                jpeg_scan_info second = scan;
                second.Ah = 1;
                second.Al = 0;
                refinements.push_back(second);
            }
            script.push_back(scan);
            start += size;
        }
    }
    // A refinement may only follow the first step of its band, so all of them go to the end.
    script.insert(script.end(), refinements.begin(), refinements.end());
    return script;
}

// Unlike findMarker this never returns -1, so the functions that damage a file can use the result
// as an index.
qsizetype segmentOf(const QByteArray& jpeg, int marker, int nth) {
    const qsizetype at = findMarker(jpeg, marker, nth);
    if (at < 0) {
        fixtureMistake("marker to damage not found");
    }
    return at;
}

qsizetype frameHeader(const QByteArray& jpeg) {
    for (const JpegSegment& s : jpegSegments(jpeg)) {
        if (s.marker == 0xC0 || s.marker == 0xC1 || s.marker == 0xC2) {
            return s.offset;
        }
    }
    fixtureMistake("no frame header");
}

// Both the shifts with XOR and the multiplications by odd numbers can be undone modulo 2^32, so
// different inputs give different results. 0 stays 0.
quint32 mix(quint32 v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

}  // namespace

QByteArray encodeJpeg(const QImage& picture, const JpegOptions& options) {
    using Colours = toolkit::JpegEncoding::Colours;
    toolkit::JpegEncoding encoding;
    encoding.quality = options.quality;
    encoding.optimizeCoding = false;
    switch (options.kind) {
        case JpegKind::Greyscale:
            encoding.colours = Colours::Grey;
            break;
        case JpegKind::Cmyk:
            encoding.colours = Colours::Cmyk;
            break;
        case JpegKind::Ycck:
            encoding.colours = Colours::Ycck;
            break;
        // These keep the encoding's default colours; progression is set up separately below.
        case JpegKind::Baseline:
        case JpegKind::Progressive:
            break;
    }
    encoding.chroma = options.chroma == Chroma::Full   ? toolkit::JpegEncoding::Chroma::Full
                      : options.chroma == Chroma::Half ? toolkit::JpegEncoding::Chroma::Half
                                                       : toolkit::JpegEncoding::Chroma::Quarter;
    // Declared outside the branch because the lambda captures it by reference and libjpeg keeps a
    // pointer to its data: it must live until encodeJpeg has returned.
    std::vector<jpeg_scan_info> script;
    if (options.kind == JpegKind::Progressive) {
        if (options.scans == 0) {
            encoding.progressive = true;
        } else {
            script = scanScript(options.scans);
            encoding.tune = [&script](jpeg_compress_struct& c) {
                c.scan_info = script.data();
                c.num_scans = static_cast<int>(script.size());
            };
        }
    }
    // A failure here means the test asked for something the encoder refuses, so it ends the
    // program rather than reaching the test as an exception it might expect.
    try {
        return toolkit::encodeJpeg(picture, encoding);
    } catch (const toolkit::Exception& e) {
        fixtureMistake(e.what());
    }
}

QImage asHeld(const QImage& pixels) {
    return pixels.convertToFormat(QImage::Format_RGB888);
}

QImage referenceDecode(const QByteArray& jpeg, int eighths) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    // jpeg_std_error fills in every handler, so our own must be set after it; all of this comes
    // before jpeg_create_decompress, which can already report errors.
    cinfo.err = jpeg_std_error(&err);
    err.error_exit = &abortOnLibjpegError;
    err.output_message = [](j_common_ptr) {};
    jpeg_create_decompress(&cinfo);
    // The memory source reads straight from jpeg's buffer without copying it, so the array must
    // stay unchanged until decoding ends.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // jpeg_read_header sets the defaults for the output, so colour space and scale have to be set
    // after it and before jpeg_start_decompress. libjpeg rounds a scaled size up: 33 pixels at 4
    // eighths give 17.
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num = static_cast<unsigned int>(eighths);
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    // The output size is final only after jpeg_start_decompress, so the image and the row buffer
    // are made here.
    const int width = static_cast<int>(cinfo.output_width);
    QImage image(width, static_cast<int>(cinfo.output_height), QImage::Format_RGB32);
    std::vector<JSAMPLE> rgb(static_cast<size_t>(width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the row number is taken before the
        // call.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW row = rgb.data();
        jpeg_read_scanlines(&cinfo, &row, 1);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* p = rgb.data() + 3 * x;
            line[x] = qRgb(p[0], p[1], p[2]);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Failing to open and writing too few bytes end alike; write gives -1 on an error, which also
    // differs from the size. Missing folders are not created.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        fixtureMistake(
            qPrintable(QStringLiteral("cannot write %1: %2").arg(path, file.errorString())));
    }
}

QString writeJpeg(const QString& path, const QImage& picture, const JpegOptions& options) {
    writeFile(path, encodeJpeg(picture, options));
    return path;
}

QImage solidPicture(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A pixel depends only on seed, x and y, not on the picture's size, so a smaller noise picture
// equals the top left part of a larger one with the same seed. The factor 65599 keeps the
// positions of different rows apart for any width up to that number.
QImage noisePicture(int width, int height, quint32 seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 v = mix(seed * 0x9e3779b9U ^
                                  mix(static_cast<quint32>(y) * 65599U + static_cast<quint32>(x)));
            line[x] = qRgb(static_cast<int>(v & 0xff), static_cast<int>((v >> 8) & 0xff),
                           static_cast<int>((v >> 16) & 0xff));
        }
    }
    return image;
}

QImage photoPicture(int width, int height, quint32 seed) {
    QImage image(width, height, QImage::Format_RGB32);
    // The seed moves the ball's centre between 0.3 and 0.7 of the width; seed 1 puts it at 0.4.
    const double cx = width * (0.3 + (seed % 5) * 0.1);
    const double cy = height * 0.45;
    const double radius = std::min(width, height) * 0.3;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double sky = static_cast<double>(y) / height;
        for (int x = 0; x < width; ++x) {
            // A sky fading into a field, one soft-edged ball, fine texture and sensor grain.
            double r = 90 + 120 * sky;
            double g = 140 + 60 * std::sin(x * 0.01 + seed);
            double b = 220 - 150 * sky;
            // d is the distance from the ball's rim, negative inside. The blend is 0.5 on the rim
            // and reaches 1 three pixels inside and 0 three pixels outside, giving an edge six
            // pixels wide.
            const double d = std::hypot(x - cx, y - cy) - radius;
            const double ball = std::clamp(0.5 - d / 6.0, 0.0, 1.0);
            r = r * (1 - ball) + 230 * ball;
            g = g * (1 - ball) + 80 * ball;
            b = b * (1 - ball) + 40 * ball;
            const double texture = 12 * std::sin(x * 0.35) * std::sin(y * 0.27);
            // The remainder is made an int before 6 is taken off, since unsigned arithmetic would
            // wrap; grain runs from -6 to 6. One value serves all three channels, so it changes
            // brightness more than hue.
            const int grain = static_cast<int>(mix(seed ^ mix(static_cast<quint32>(y) * 65599U +
                                                              static_cast<quint32>(x))) %
                                               13) -
                              6;
            const auto level = [&](double v) {
                return std::clamp(static_cast<int>(v + texture) + grain, 0, 255);
            };
            line[x] = qRgb(level(r), level(g), level(b));
        }
    }
    return image;
}

QImage quartersPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // With an odd size the right and bottom parts get the extra pixel: of 5 columns, 0 and
            // 1 are left and 2 to 4 right.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            line[x] = bottom ? (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255))
                             : (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0));
        }
    }
    return image;
}

// Walks from marker to marker, jumping over each segment by its length so that 0xFF bytes inside
// tables are not taken for markers. After a scan header there is no length for the coded data, so
// that is searched byte by byte.
std::vector<JpegSegment> jpegSegments(const QByteArray& jpeg) {
    std::vector<JpegSegment> segments;
    const auto byteAt = [&](qsizetype i) { return static_cast<quint8>(jpeg.at(i)); };
    qsizetype i = 0;
    while (i + 1 < jpeg.size()) {
        if (byteAt(i) != 0xFF) {
            ++i;
            continue;
        }
        qsizetype m = i + 1;
        // Any number of 0xFF fill bytes may stand before a marker; the offset recorded is that of
        // the last one.
        while (m < jpeg.size() && byteAt(m) == 0xFF) {
            ++m;
        }
        if (m >= jpeg.size()) {
            break;
        }
        const int marker = byteAt(m);
        // In coded data a 0xFF byte is followed by a stuffed 00 and is no marker.
        if (marker == 0x00) {
            i = m + 1;
            continue;
        }
        const qsizetype at = m - 1;
        // Start, end, TEM and restart markers carry no length field; reading one would skip over
        // real data.
        const bool standalone = marker == 0xD8 || marker == 0xD9 || marker == 0x01 ||
                                (marker >= 0xD0 && marker <= 0xD7);
        qsizetype length = 0;
        if (!standalone && m + 2 < jpeg.size()) {
            // The length is big-endian and counts its own two bytes: 00 43 is 67, so the search
            // goes on 67 bytes after the marker code.
            length = (qsizetype{byteAt(m + 1)} << 8) | byteAt(m + 2);
        }
        // Restart markers lie within the coded data and are passed over as part of it.
        if (marker < 0xD0 || marker > 0xD7) {
            segments.push_back({marker, at, length});
        }
        i = m + 1 + length;
        // Bytes behind the end marker are not searched.
        if (marker == 0xD9) {
            break;
        }
    }
    return segments;
}

qsizetype findMarker(const QByteArray& jpeg, int marker, int nth) {
    for (const JpegSegment& s : jpegSegments(jpeg)) {
        // The && lets nth count down only on a marker of the right kind, so it reaches 0 at the
        // wanted one.
        if (s.marker == marker && nth-- == 0) {
            return s.offset;
        }
    }
    return -1;
}

// The array is taken by value, here and in the functions below, so the caller's file stays intact.
// offset must lie within it.
QByteArray withByte(QByteArray jpeg, qsizetype offset, quint8 value) {
    jpeg[offset] = static_cast<char>(value);
    return jpeg;
}

QByteArray cutShort(const QByteArray& jpeg, qsizetype keep) {
    return jpeg.left(keep);
}

QByteArray garbage(qsizetype size, quint32 seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        // Each byte depends on seed + i alone, so neighbouring seeds give the same sequence
        // shifted by one byte.
        bytes[i] = static_cast<char>(mix(seed + static_cast<quint32>(i)) & 0xff);
    }
    return bytes;
}

QByteArray withClaimedSize(QByteArray jpeg, int width, int height) {
    // FF Cn, length (2), precision (1), height (2), width (2).
    const qsizetype sof = frameHeader(jpeg);
    // Sizes are big-endian with 16 bits each, so 1000 is stored as 03 E8 and higher bits are
    // dropped. The coded data still has the old size.
    jpeg[sof + 5] = static_cast<char>((height >> 8) & 0xff);
    jpeg[sof + 6] = static_cast<char>(height & 0xff);
    jpeg[sof + 7] = static_cast<char>((width >> 8) & 0xff);
    jpeg[sof + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

QByteArray withUndefinedHuffmanTable(QByteArray jpeg) {
    // FF DA, length (2), component count (1), then per component: id, DC table << 4 | AC table.
    const qsizetype sos = segmentOf(jpeg, 0xDA, 0);
    // Counting from the 0xFF, the component count is byte 4, the first id byte 5 and its tables
    // byte 6; 0x33 picks slot 3 for both DC and AC.
    jpeg[sos + 6] = static_cast<char>(0x33);
    return jpeg;
}

QByteArray withUndefinedQuantTable(QByteArray jpeg) {
    // FF Cn, length, precision, height, width, component count, then per component:
    // id, sampling, quantisation table.
    const qsizetype sof = frameHeader(jpeg);
    // The component count is byte 9, so the first component has its id at 10, sampling at 11 and
    // table number at 12.
    jpeg[sof + 12] = static_cast<char>(3);
    return jpeg;
}

QByteArray withSecondFrameHeader(QByteArray jpeg) {
    const qsizetype sof = frameHeader(jpeg);
    // The length leaves out the two marker bytes, hence 2 + length below: three components give 8
    // + 3 * 3 = 17, so 19 bytes are copied.
    const qsizetype length = (qsizetype{static_cast<quint8>(jpeg.at(sof + 2))} << 8) |
                             static_cast<quint8>(jpeg.at(sof + 3));
    const qsizetype end = segmentOf(jpeg, 0xD9, 0);
    jpeg.insert(end, jpeg.mid(sof, 2 + length));
    return jpeg;
}

QByteArray withBadScanComponent(QByteArray jpeg, int nthScan) {
    const qsizetype sos = segmentOf(jpeg, 0xDA, nthScan);
    // Byte 5 is the id of the scan's first component; its table byte and the other components stay
    // as they were.
    jpeg[sos + 5] = static_cast<char>(0x77);
    return jpeg;
}

QColor testPictureColour(int index) {
    // Multiplying first keeps the hues apart: indices 0, 1, 2 and 32 give 0, 10, 21 and 349
    // degrees. The index must be 0 to 32, as 33 would reach 360, outside the hue range.
    return QColor::fromHsv(index * 360 / 33, 200, 230);
}

int testPictureIndexOf(QRgb pixel) {
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 33; ++i) {
        const QColor c = testPictureColour(i);
        const int dr = qRed(pixel) - c.red();
        const int dg = qGreen(pixel) - c.green();
        const int db = qBlue(pixel) - c.blue();
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    // The limit of 192 allows all three channels to be off by 8 each, or a single one by 13 (169),
    // but not by 14 (196).
    return bestDistance <= 3 * 8 * 8 ? best : -1;
}

void writeTestPictureSet(const QString& dir, int size) {
    // The count of 33 is also built into testPictureColour and testPictureIndexOf, so all three
    // must change together. dir must already exist.
    for (int i = 0; i < 33; ++i) {
        writeJpeg(QDir(dir).filePath(QStringLiteral("bild%1.jpg").arg(i)),
                  solidPicture(size, size, testPictureColour(i)));
    }
}

}  // namespace testsupport
