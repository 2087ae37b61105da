// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks share: the two picture sets and the registration of each group.
#pragma once

#include <QString>

namespace bench {

// The folders of the two picture sets, each ending in '/': the shipped set beside the
// benchmark program, the large set (33 pictures of 3000 x 3000) given with --large_pictures
// or made for the run.
QString shippedDir();
QString largeDir();

void registerLoadBenchmarks();
void registerPaintBenchmarks();

}  // namespace bench
