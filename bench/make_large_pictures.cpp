// Writes the large picture set of the benchmarks:
// make_large_pictures <dir> [side | width height], 3000 x 3000 when no size is given.
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "large_pictures.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s <dir> [side | width height]\n", argv[0]);
        return 2;
    }
    const int width = argc >= 3 ? std::atoi(argv[2]) : 3000;
    const int height = argc == 4 ? std::atoi(argv[3]) : width;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "sizes must be positive numbers of pixels\n");
        return 2;
    }
    return bench::writeLargePictureSet(QString::fromLocal8Bit(argv[1]), width, height) ? 0 : 1;
}
