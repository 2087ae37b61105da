// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a private file to hand each input to code that reads files, and
// a check that stops the run loudly.
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

namespace {

QString scratchTemplate() {
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/duomira-fuzz-XXXXXX");
}

}  // namespace

ScratchFile::ScratchFile(const QString& name) : dir_(scratchTemplate()) {
    require(dir_.isValid(), "cannot make the scratch folder");
    path_ = dir_.filePath(name);
}

void ScratchFile::write(const std::uint8_t* data, std::size_t size) const {
    QFile file(path_);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the scratch file");
    const auto length = static_cast<qint64>(size);
    require(size == 0 || file.write(reinterpret_cast<const char*>(data), length) == length,
            "cannot write the scratch file");
}

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzzsupport
