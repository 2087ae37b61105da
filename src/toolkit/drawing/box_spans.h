// SPDX-License-Identifier: GPL-3.0-or-later
// Which source pixels fall on each target pixel when a picture is scaled along one axis.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit::scaling {

// Overlaps of target pixels with source pixels along one axis, in units of 1/dst source
// pixel: target t covers [t*src, (t+1)*src), source s covers [s*dst, (s+1)*dst), so the
// weights of every target pixel add up to src, and no weight is over min(src, dst). Target t
// takes the source pixels from first[t] on, with the weights weight[begin[t]] ..
// weight[begin[t + 1] - 1]; one flat array, as the inner loops run over it for every row.
struct BoxSpans {
    std::vector<int> first;
    std::vector<std::size_t> begin;
    std::vector<std::uint32_t> weight;
};

BoxSpans boxSpans(int src, int dst);

// The most source pixels that any one target pixel takes: the taps vector code gives them all.
std::size_t mostTaps(const BoxSpans& spans);

}  // namespace toolkit::scaling
