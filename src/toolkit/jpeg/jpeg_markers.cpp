// SPDX-License-Identifier: GPL-3.0-or-later
// What a JPEG file says about itself outside its pixels: the orientation a camera wrote.
#include "toolkit/jpeg/jpeg_markers.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <optional>

namespace toolkit {

namespace {

constexpr int kSoi = 0xD8;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;
constexpr int kApp1 = 0xE1;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// Reads integers of a TIFF block in its own byte order, each read checked against its end.
class TiffReader {
public:
    TiffReader(const char* data, qsizetype size, bool bigEndian)
        : data_(reinterpret_cast<const unsigned char*>(data)), size_(size), big_(bigEndian) {}

    std::optional<std::uint32_t> read(qsizetype at, int bytes) const {
        if (at < 0 || at > size_ - bytes) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const int index = big_ ? i : bytes - 1 - i;
            value = (value << 8) | data_[at + index];
        }
        return value;
    }

private:
    const unsigned char* data_;
    qsizetype size_;
    bool big_;
};

// The orientation in a TIFF block (the EXIF payload after "Exif\0\0"): tag 0x0112 of IFD0.
int tiffOrientation(const char* tiff, qsizetype size) {
    if (size < 8) {
        return 1;
    }
    const QByteArray order(tiff, 2);
    if (order != "II" && order != "MM") {
        return 1;
    }
    const TiffReader reader(tiff, size, order == "MM");
    const std::optional<std::uint32_t> ifd = reader.read(4, 4);
    const std::optional<std::uint32_t> count = ifd ? reader.read(*ifd, 2) : std::nullopt;
    if (!count) {
        return 1;
    }
    for (std::uint32_t i = 0; i < *count; ++i) {
        const qsizetype entry = static_cast<qsizetype>(*ifd) + 2 + 12 * static_cast<qsizetype>(i);
        const std::optional<std::uint32_t> tag = reader.read(entry, 2);
        if (!tag) {
            return 1;
        }
        if (*tag != kOrientationTag) {
            continue;
        }
        const std::optional<std::uint32_t> type = reader.read(entry + 2, 2);
        const std::optional<std::uint32_t> value = reader.read(entry + 8, 2);
        if (type == kShortType && value && *value >= 1 && *value <= 8) {
            return static_cast<int>(*value);
        }
        return 1;
    }
    return 1;
}

}  // namespace

int exifOrientation(const QByteArray& head) {
    const auto byte = [&head](qsizetype at) { return static_cast<unsigned char>(head[at]); };
    if (head.size() < 4 || byte(0) != 0xFF || byte(1) != kSoi) {
        return 1;
    }
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (byte(at) != 0xFF) {
            return 1;  // not a marker where one must be: damaged
        }
        const int marker = byte(at + 1);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == kSos || marker == kEoi) {
            return 1;
        }
        const qsizetype length = (qsizetype{byte(at + 2)} << 8) | byte(at + 3);
        const qsizetype data = at + 4;
        const qsizetype end = at + 2 + length;
        if (length < 2 || end > head.size()) {
            return 1;
        }
        static const QByteArray kExif("Exif\0\0", 6);
        if (marker == kApp1 && head.mid(data, kExif.size()) == kExif) {
            return tiffOrientation(head.constData() + data + kExif.size(),
                                   end - data - kExif.size());
        }
        at = end;
    }
    return 1;
}

int readExifOrientation(const QString& fileName) {
    // Opening a pipe or a device could wait for ever, or read without end.
    if (!QFileInfo(fileName).isFile()) {
        return 1;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    return exifOrientation(file.read(kMaxMarkerBytes));
}

}  // namespace toolkit
