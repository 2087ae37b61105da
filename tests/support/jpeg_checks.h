// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the tests that read JPEG files: a folder for them, failure messages, pixel
// comparison, and files that are damaged behind a good header.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/jpeg/jpeg_image.h"

namespace testsupport {

// A temporary folder of files, gone with the object.
class JpegFiles {
public:
    JpegFiles();
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Writes bytes as the file name; returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

toolkit::TJPEGImage loadedJpeg(const QString& path);

// The message of the toolkit::Exception that f throws, "" when it throws none.
std::string errorOf(const std::function<void()>& f);
// libjpeg's own message for one of its error codes.
std::string jpegError(int code);
// The message a failure of the file at path gives: libjpeg's errors stand alone, our own
// refusals name the file first.
std::string expectedFor(const QString& path, const std::string& message);

// actual(x, y) must equal expected(x + dx, y + dy) for every pixel of actual.
testing::AssertionResult samePixels(const QImage& actual, const QImage& expected, int dx = 0,
                                    int dy = 0);

// A file whose header reads well and whose picture data fails to decode.
struct DamagedJpeg {
    const char* name;
    std::function<QByteArray()> bytes;
    int width, height;  // as the header gives them
    std::string message;
};
void PrintTo(const DamagedJpeg& row, std::ostream* os);
std::vector<DamagedJpeg> damagedBehindAGoodHeader();

}  // namespace testsupport
