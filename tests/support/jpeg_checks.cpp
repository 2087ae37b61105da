// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the tests that read JPEG files: a folder for them, failure messages, pixel
// comparison, and files that are damaged behind a good header.
#include "support/jpeg_checks.h"

#include <jerror.h>

#include "support/jpeg_fixtures.h"
#include "toolkit/errors.h"

namespace testsupport {

// EXPECT rather than ASSERT, because ASSERT returns from the function, which a constructor does
// not allow.
JpegFiles::JpegFiles() {
    EXPECT_TRUE(dir_.isValid());
}

// writeFile ends the program when it cannot write, so a returned path needs no check by the
// caller.
QString JpegFiles::write(const QString& name, const QByteArray& bytes) const {
    writeFile(path(name), bytes);
    return path(name);
}

toolkit::TJPEGImage loadedJpeg(const QString& path) {
    toolkit::TJPEGImage jpeg;
    jpeg.LoadFromFile(path);
    return jpeg;
}

// Only toolkit::Exception is caught; an exception of another type passes through to the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const toolkit::Exception& e) {
        return e.what();
    }
    return "";
}

// expectedFor recognises libjpeg's errors by this very prefix, so the two must change together.
std::string jpegError(int code) {
    return "JPEG error #" + std::to_string(code);
}

// rfind from position 0 can match only at the start, which makes it a prefix test. For "a.jpg",
// "JPEG error #50" stays as it is, while "too large" becomes "a.jpg: too large".
std::string expectedFor(const QString& path, const std::string& message) {
    return message.rfind("JPEG error #", 0) == 0 ? message : path.toStdString() + ": " + message;
}

// The loops run over actual's size only, so expected may be larger and actual a part cut from it:
// with dx = 8, actual(0, 0) is held against expected(8, 0). Sizes are not compared here, and an
// empty actual succeeds. The first difference in row order ends the search.
testing::AssertionResult samePixels(const QImage& actual, const QImage& expected, int dx, int dy) {
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x + dx, y + dy);
            if (a != e) {
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << a << ", expected "
                       << e << " from (" << std::dec << x + dx << ", " << y + dy << ")";
            }
        }
    }
    return testing::AssertionSuccess();
}

// gtest finds this overload through the argument's namespace and so prints a row by its name
// instead of dumping its bytes.
void PrintTo(const DamagedJpeg& row, std::ostream* os) {
    *os << row.name;
}

// Each row holds a function, so its file is encoded only when a test calls bytes. The width and
// height must repeat the size passed to noisePicture.
std::vector<DamagedJpeg> damagedBehindAGoodHeader() {
    return {
        DamagedJpeg{"undefined_huffman_table",
                    [] { return withUndefinedHuffmanTable(encodeJpeg(noisePicture(48, 40))); }, 48,
                    40, jpegError(JERR_NO_HUFF_TABLE)},
        DamagedJpeg{"grey_undefined_huffman",
                    [] {
                        return withUndefinedHuffmanTable(
                            encodeJpeg(noisePicture(30, 50), {JpegKind::Greyscale}));
                    },
                    30, 50, jpegError(JERR_NO_HUFF_TABLE)},
        DamagedJpeg{"undefined_quant_table",
                    [] { return withUndefinedQuantTable(encodeJpeg(noisePicture(48, 40))); }, 48,
                    40, jpegError(JERR_NO_QUANT_TABLE)},
        DamagedJpeg{"later_scan_no_component",
                    [] {
                        // Scans count from 0, so this is the fourth one; three intact scans come
                        // before the bad one.
                        return withBadScanComponent(
                            encodeJpeg(noisePicture(64, 33), {JpegKind::Progressive}), 3);
                    },
                    64, 33, jpegError(JERR_BAD_COMPONENT_ID)},
        // Found only after the last row: the rows below a centred square are decoded all the
        // same.
        DamagedJpeg{"second_frame_after_data",
                    [] { return withSecondFrameHeader(encodeJpeg(noisePicture(40, 64))); }, 40, 64,
                    jpegError(JERR_SOF_DUPLICATE)},
        DamagedJpeg{"progressive_200_scans",
                    [] {
                        JpegOptions options{JpegKind::Progressive, Chroma::Full};
                        // scanScript makes this of 1 DC scan, 189 AC bands and 10 refinements,
                        // well over the 100 in the message.
                        options.scans = 200;
                        return encodeJpeg(noisePicture(40, 40), options);
                    },
                    40, 40, "JPEG picture has too many scans (more than 100)"},
    };
}

}  // namespace testsupport
