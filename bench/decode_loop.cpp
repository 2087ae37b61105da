// SPDX-License-Identifier: GPL-3.0-or-later
// Baseline of picture loading: plain libjpeg decoding bild0.jpg .. bild32.jpg of a folder one
// after another at full size, into one reused row, with nothing else loaded. Prints
// decoded_ms counted from the launch (see launch_clock.h) and finished=1; a file that cannot
// be decoded ends it with a message and exit code 1.
//   duomira_decode_loop <dir>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <string>
#include <vector>

#include <jpeglib.h>

#include "launch_clock.h"

namespace {

struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void fail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Failure*>(cinfo->err)->back, 1);
}

// Only plain data lives in this frame: the longjmp skips no destructor.
bool decode(const char* path, std::vector<unsigned char>& row) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return false;
    }
    jpeg_decompress_struct cinfo;
    Failure failure;
    cinfo.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = fail;
    if (setjmp(failure.back)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // The program's pixel format: 32 bits a pixel, as a QImage holds them.
    if (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_CMYK &&
        cinfo.jpeg_color_space != JCS_YCCK) {
        cinfo.out_color_space = JCS_EXT_BGRX;
    }
    jpeg_start_decompress(&cinfo);
    row.resize(static_cast<std::size_t>(cinfo.output_width) *
               static_cast<std::size_t>(cinfo.output_components));
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height) {
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bench::LaunchClock clock;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <dir>\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> row;
    for (int i = 0; i <= 32; ++i) {
        const std::string path = std::string(argv[1]) + "/bild" + std::to_string(i) + ".jpg";
        if (!decode(path.c_str(), row)) {
            std::fprintf(stderr, "cannot decode %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("decoded_ms=%.1f\nfinished=1\n", clock.nowMs());
    return 0;
}
