// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a private file to hand each input to code that reads files, and
// a check that stops the run loudly.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// A file in a private folder (in memory where /dev/shm exists), replaced by each input.
class ScratchFile {
public:
    explicit ScratchFile(const QString& name);
    const QString& path() const { return path_; }
    void write(const std::uint8_t* data, std::size_t size) const;
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// A broken promise of the code under test: printed, then abort(), which the fuzzer reports
// as a crash with the input that caused it.
void require(bool condition, const char* what);

}  // namespace fuzzsupport
