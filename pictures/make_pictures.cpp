// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: draws the card pictures, the logo, the globe glyph and the icons into the build tree.
#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "artwork.h"
#include "toolkit/jpeg/jpeg_encoder.h"

namespace {

// Written whole or not at all, so an interrupted build never leaves half a picture behind.
bool writeFile(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    // The order matters: commit() runs only after a complete write. Otherwise QSaveFile drops its
    // temporary file and an existing target keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// Encodes in memory, so PNG files take the same all-or-nothing path through writeFile() as the
// JPEGs.
QByteArray png(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

}  // namespace

// Exit codes: 2 for wrong arguments, 1 when a directory or file can't be written, 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <card-dir> <generated-dir>\n", argv[0]);
        return 2;
    }
    const QString cardDir = QString::fromLocal8Bit(argv[1]);
    const QString generatedDir = QString::fromLocal8Bit(argv[2]);
    // mkpath() creates missing parents too, so asking for the icons folder also makes
    // generatedDir.
    if (!QDir().mkpath(cardDir) || !QDir().mkpath(generatedDir + QStringLiteral("/icons"))) {
        std::fprintf(stderr, "cannot create %s or %s\n", argv[1], argv[2]);
        return 1;
    }

    bool ok = true;
    // The bound is inclusive because index 0 is the card back and the faces start at 1.
    for (int i = 0; i <= artwork::kFaceCount; ++i) {
        toolkit::JpegEncoding card;
        card.quality = 85;
        card.comment = artwork::cardName(i).toUtf8();
        // After a first failure, && skips both drawing and writing for the pictures that follow,
        // and ok stays false up to the return.
        ok = ok && writeFile(cardDir + QStringLiteral("/bild%1.jpg").arg(i),
                             toolkit::encodeJpeg(artwork::drawCard(i), card));
    }

    toolkit::JpegEncoding logo;
    logo.quality = 90;
    logo.progressive = true;
    logo.densityUnit = 1;
    logo.density = 75;
    ok = ok && writeFile(generatedDir + QStringLiteral("/logo.jpg"),
                         toolkit::encodeJpeg(artwork::drawLogo(), logo));
    ok = ok &&
         writeFile(generatedDir + QStringLiteral("/globe.png"), png(artwork::drawGlobeGlyph()));
    // Each size is drawn afresh from its paths, not scaled down from the largest.
    for (int size : {256, 128, 64, 48, 32, 16}) {
        ok = ok && writeFile(generatedDir + QStringLiteral("/icons/duomira-%1.png").arg(size),
                             png(artwork::drawIcon(size)));
    }
    return ok ? 0 : 1;
}
