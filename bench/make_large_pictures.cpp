// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a large picture set for the benchmarks:
//   make_large_pictures <dir> [side, 3000]       our card drawings, side x side
//   make_large_pictures <dir> <width> <height> [progressive]
//                                                photo-like pictures, width x height
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "large_pictures.h"
#include "photo_pictures.h"

int main(int argc, char** argv) {
    const bool progressive = argc == 5 && std::strcmp(argv[4], "progressive") == 0;
    if (argc < 2 || argc > 5 || (argc == 5 && !progressive)) {
        std::fprintf(stderr, "usage: %s <dir> [side] | <dir> <width> <height> [progressive]\n",
                     argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int first = argc >= 3 ? std::atoi(argv[2]) : 3000;
    const int second = argc >= 4 ? std::atoi(argv[3]) : first;
    if (first <= 0 || second <= 0) {
        std::fprintf(stderr, "sizes must be positive numbers of pixels\n");
        return 2;
    }
    const bool ok = argc >= 4 ? bench::writePhotoSet(dir, first, second, progressive)
                              : bench::writeLargePictureSet(dir, first);
    return ok ? 0 : 1;
}
