// SPDX-License-Identifier: GPL-3.0-or-later
// Leaves out of a JPEG stream the coded data of the progressive scans a reduced decode cannot use.
#include "toolkit/jpeg/jpeg_scan_filter.h"

#include <algorithm>
#include <cstring>

namespace toolkit::jpegscan {

namespace {

constexpr std::uint8_t kMarkerStart = 0xFF;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;

bool isRestart(std::uint8_t code) {
    return code >= 0xD0 && code <= 0xD7;
}

// Markers without a length, as libjpeg reads them: TEM, the restarts and the start of image.
bool standsAlone(std::uint8_t code) {
    return code == 0x01 || isRestart(code) || code == 0xD8;
}

// Moves at past the next 0xFF in data; false, with at at size, when there is none.
bool pastNextFF(const std::uint8_t* data, std::size_t& at, std::size_t size) {
    const void* found = std::memchr(data + at, kMarkerStart, size - at);
    if (!found) {
        at = size;
        return false;
    }
    at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data) + 1;
    return true;
}

}  // namespace

void ScanFilter::reset() {
    *this = ScanFilter();
}

void ScanFilter::leaveOutAcScansOf(const std::uint8_t* componentIds, int count) {
    for (int i = 0; i < count; ++i) {
        dcOnly_[componentIds[i] / 8] |= static_cast<std::uint8_t>(1U << (componentIds[i] % 8));
    }
}

Piece ScanFilter::next(const std::uint8_t* data, std::size_t size) {
    if (!judged_) {
        judged_ = true;
        leaving_ = scanUnused();
        leftOutAny_ = leftOutAny_ || leaving_;
    }
    return leaving_ ? leaveOut(data, size) : keep(data, size);
}

// A scan whose first coefficient is past DC (so an AC scan of a progressive file), of
// components that are all decoded from DC alone.
bool ScanFilter::scanUnused() const {
    const int components = header_[0];
    const int spectralStart = 1 + 2 * components;
    if (components < 1 || spectralStart >= headerBytes_ || header_[spectralStart] == 0) {
        return false;
    }
    for (int i = 0; i < components; ++i) {
        const std::uint8_t id = header_[1 + 2 * i];
        if ((dcOnly_[id / 8] & (1U << (id % 8))) == 0) {
            return false;
        }
    }
    return true;
}

Piece ScanFilter::keep(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        switch (where_) {
            case Where::Between:
                if (pastNextFF(data, i, size)) {
                    where_ = Where::Code;
                }
                break;
            case Where::Code:
                code_ = data[i++];
                if (code_ == kEndOfImage) {
                    where_ = Where::AfterImage;
                } else if (code_ == 0x00 || standsAlone(code_)) {
                    where_ = Where::Between;
                } else if (code_ != kMarkerStart) {
                    where_ = Where::LengthHigh;
                }
                break;
            case Where::LengthHigh:
                remaining_ = std::size_t{data[i++]} << 8;
                where_ = Where::LengthLow;
                break;
            case Where::LengthLow:
                // The length counts its own two bytes; libjpeg reads a shorter one as no contents.
                remaining_ = std::max<std::size_t>(remaining_ | data[i++], 2) - 2;
                headerBytes_ = 0;
                where_ = Where::Segment;
                break;
            case Where::Segment: {
                const std::size_t taken = std::min(remaining_, size - i);
                if (code_ == kStartOfScan) {
                    const auto copied = static_cast<int>(
                        std::min<std::size_t>(taken, kScanHeaderBytes - headerBytes_));
                    std::memcpy(header_ + headerBytes_, data + i, static_cast<std::size_t>(copied));
                    headerBytes_ += copied;
                }
                i += taken;
                remaining_ -= taken;
                if (remaining_ > 0) {
                    break;
                }
                if (code_ != kStartOfScan) {
                    where_ = Where::Between;
                    break;
                }
                where_ = Where::Data;
                judged_ = false;
                return Piece{i, true, false};
            }
            case Where::Data:
                if (pastNextFF(data, i, size)) {
                    where_ = Where::DataFF;
                }
                break;
            case Where::DataFF:
                if (data[i] == 0x00 || isRestart(data[i])) {
                    ++i;
                    where_ = Where::Data;
                } else if (data[i] == kMarkerStart) {
                    ++i;
                } else {
                    where_ = Where::Code;
                }
                break;
            case Where::AfterImage:
                i = size;
                break;
        }
    }
    return Piece{size, true, false};
}

// Up to the 0xFF of the marker that ends the scan; restart markers are part of the scan.
Piece ScanFilter::leaveOut(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        if (where_ == Where::Data) {
            if (pastNextFF(data, i, size)) {
                where_ = Where::DataFF;
            }
            continue;
        }
        const std::uint8_t byte = data[i];
        if (byte == 0x00 || isRestart(byte)) {
            where_ = Where::Data;
            ++i;
        } else if (byte == kMarkerStart) {
            ++i;
        } else {
            leaving_ = false;
            if (i == 0) {
                where_ = Where::Code;
                return Piece{0, true, true};
            }
            where_ = Where::Between;
            return Piece{i - 1, false, false};
        }
    }
    return Piece{size, false, false};
}

}  // namespace toolkit::jpegscan
