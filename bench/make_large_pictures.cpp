// Writes the large picture set of the benchmarks: make_large_pictures <dir> [side, 3000].
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "large_pictures.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <dir> [side]\n", argv[0]);
        return 2;
    }
    const int side = argc == 3 ? std::atoi(argv[2]) : 3000;
    if (side <= 0) {
        std::fprintf(stderr, "side must be a positive number of pixels\n");
        return 2;
    }
    return bench::writeLargePictureSet(QString::fromLocal8Bit(argv[1]), side) ? 0 : 1;
}
