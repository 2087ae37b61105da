// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a generated picture set as the 33 JPEG files the program reads.
#include "picture_files.h"

#include <QDir>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentMap>
#include <atomic>
#include <cstdio>
#include <numeric>
#include <vector>

#include "toolkit/jpeg/jpeg_encoder.h"

namespace bench {

// The calls to draw run on Qt's global thread pool, several at once, so draw must be callable from
// different threads at the same time. blockingMap returns only when every index is done, which
// keeps the by-reference captures valid. One failed picture does not stop the others: ok can only
// go from true to false, and is atomic because any worker may clear it.
bool writePictureFiles(const QString& dir, const std::function<QImage(int index)>& draw,
                       bool progressive) {
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        return false;
    }
    std::vector<int> indexes(33);
    std::iota(indexes.begin(), indexes.end(), 0);
    std::atomic<bool> ok{true};
    QtConcurrent::blockingMap(indexes, [&](int i) {
        toolkit::JpegEncoding options;
        options.quality = 90;
        options.progressive = progressive;
        const QByteArray data = toolkit::encodeJpeg(draw(i), options);
        QSaveFile file(QDir(dir).filePath(QStringLiteral("bild%1.jpg").arg(i)));
        // QSaveFile fills a temporary file and puts it in place at commit(), so an open or write
        // that fails leaves an older picture of that name untouched.
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            ok = false;
        }
    });
    return ok;
}

}  // namespace bench
