// SPDX-License-Identifier: GPL-3.0-or-later
// Leaves out of a JPEG stream the coded data of the progressive scans a reduced decode cannot use.
#pragma once

#include <cstddef>
#include <cstdint>

namespace toolkit::jpegscan {

// A piece of the stream as it goes on to libjpeg.
struct Piece {
    std::size_t length = 0;  // bytes of the input this piece takes
    bool kept = true;        // false: libjpeg never sees them
    // A marker's 0xFF that was met in an earlier, left-out input: libjpeg gets one 0xFF byte
    // before the rest (length is 0 then).
    bool markerPrefix = false;
};

// Follows the markers of the stream and, once told which components are decoded from their DC
// coefficients alone, leaves out the entropy-coded data of every AC scan of those components
// only. Every marker, table and scan header stays, so libjpeg still reads and checks all of
// them: its errors come from those, while damage inside coded data is only ever a warning.
// libjpeg then finds each such scan empty and keeps its coefficients at zero, which a 1 x 1
// inverse transform never reads.
//
// Plain data with no destructor: it lives in the decoder's state, which libjpeg's error exit
// jumps over.
class ScanFilter {
public:
    // At the start of a stream, leaving out nothing.
    void reset();
    // Components by their identifier in the frame header. Takes effect from the next scan whose
    // coded data has not been reached yet.
    void leaveOutAcScansOf(const std::uint8_t* componentIds, int count);
    // The next piece of the size bytes at data (size > 0). A piece ends at the end of every scan
    // header, so a scan's data is judged only when libjpeg asks for it.
    Piece next(const std::uint8_t* data, std::size_t size);
    // Whether coded data was left out since the last reset.
    bool leftOutAny() const { return leftOutAny_; }

private:
    enum class Where : std::uint8_t {
        Between,     // between segments: anything but 0xFF is garbage libjpeg skips
        Code,        // after 0xFF
        LengthHigh,  // the segment's length
        LengthLow,
        Segment,    // the segment's contents
        Data,       // a scan's coded data
        DataFF,     // after 0xFF in coded data: stuffing, a restart marker or the end
        AfterImage  // after the end marker: libjpeg reads no further
    };
    static constexpr int kScanHeaderBytes = 16;  // more than the longest header libjpeg accepts

    Piece keep(const std::uint8_t* data, std::size_t size);
    Piece leaveOut(const std::uint8_t* data, std::size_t size);
    bool scanUnused() const;

    Where where_ = Where::Between;
    std::uint8_t code_ = 0;
    std::size_t remaining_ = 0;  // of the segment's contents
    bool judged_ = true;         // the current scan's data is known kept or left out
    bool leaving_ = false;       // the current scan's data is left out
    bool leftOutAny_ = false;
    int headerBytes_ = 0;
    std::uint8_t header_[kScanHeaderBytes] = {};
    std::uint8_t dcOnly_[256 / 8] = {};  // a bit per component identifier
};

}  // namespace toolkit::jpegscan
