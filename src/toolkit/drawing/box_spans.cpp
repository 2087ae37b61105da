// SPDX-License-Identifier: GPL-3.0-or-later
// Which source pixels fall on each target pixel when a picture is scaled along one axis.
#include "toolkit/drawing/box_spans.h"

#include <algorithm>

namespace toolkit::scaling {

BoxSpans boxSpans(int src, int dst) {
    BoxSpans spans;
    spans.first.resize(static_cast<std::size_t>(dst));
    spans.begin.resize(static_cast<std::size_t>(dst) + 1);
    // In 64 bits, as t * src can pass the range of int.
    const std::int64_t s64 = src;
    const std::int64_t d64 = dst;
    for (std::int64_t t = 0; t < d64; ++t) {
        const std::int64_t begin = t * s64;
        const std::int64_t end = begin + s64;
        spans.first[static_cast<std::size_t>(t)] = static_cast<int>(begin / d64);
        spans.begin[static_cast<std::size_t>(t)] = spans.weight.size();
        // With src 3 and dst 2, target 0 covers [0, 3) and takes sources 0 and 1 at weights 2 and
        // 1; target 1 covers [3, 6) and takes sources 1 and 2 at 1 and 2.
        for (std::int64_t s = begin / d64; s < s64 && s * d64 < end; ++s) {
            const std::int64_t overlap = std::min(end, (s + 1) * d64) - std::max(begin, s * d64);
            spans.weight.push_back(static_cast<std::uint32_t>(overlap));
        }
    }
    // Closes the last target's range, so begin[t + 1] exists for every t.
    spans.begin[static_cast<std::size_t>(dst)] = spans.weight.size();
    return spans;
}

std::size_t mostTaps(const BoxSpans& spans) {
    std::size_t most = 0;
    // Adding to t, not subtracting from the unsigned size, keeps an empty begin from wrapping.
    for (std::size_t t = 0; t + 1 < spans.begin.size(); ++t) {
        most = std::max(most, spans.begin[t + 1] - spans.begin[t]);
    }
    return most;
}

}  // namespace toolkit::scaling
