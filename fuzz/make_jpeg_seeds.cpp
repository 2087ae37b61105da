// Writes the JPEG seeds of the fuzz target: one small file for each decoder path we rely on
// (sampling, progression, arithmetic coding, restarts, colour spaces, odd sizes).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct Seed {
    const char* name;
    int width;
    int height;
    J_COLOR_SPACE in;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
    std::function<void(jpeg_compress_struct&)> setup;
};

void sampling(jpeg_compress_struct& c, int h, int v) {
    c.comp_info[0].h_samp_factor = h;
    c.comp_info[0].v_samp_factor = v;
}

// Each component in a scan of its own, sequential: the decoder buffers the whole picture.
void separateScans(jpeg_compress_struct& c) {
    static jpeg_scan_info scans[4];
    for (int i = 0; i < c.num_components; ++i) {
        scans[i] = {1, {i, 0, 0, 0}, 0, 63, 0, 0};
    }
    c.scan_info = scans;
    c.num_scans = c.num_components;
}

std::vector<unsigned char> pixels(int width, int height, int channels) {
    std::vector<unsigned char> data(static_cast<std::size_t>(width * height * channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int k = 0; k < channels; ++k) {
                const int v = (x * 37 + y * 11 + k * 80 + (x ^ y) * 5) & 0xff;
                data[static_cast<std::size_t>((y * width + x) * channels + k)] =
                    static_cast<unsigned char>(v);
            }
        }
    }
    return data;
}

void write(const std::string& folder, const Seed& seed) {
    const std::string path = folder + "/" + seed.name + ".jpg";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = static_cast<JDIMENSION>(seed.width);
    c.image_height = static_cast<JDIMENSION>(seed.height);
    c.in_color_space = seed.in;
    c.input_components = seed.in == JCS_GRAYSCALE ? 1 : seed.in == JCS_CMYK ? 4 : 3;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 50, TRUE);
    if (seed.setup) {
        seed.setup(c);
    }
    jpeg_start_compress(&c, TRUE);
    const std::vector<unsigned char> data = pixels(seed.width, seed.height, c.input_components);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(
            &data[static_cast<std::size_t>(c.next_scanline) * seed.width * c.input_components]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const std::vector<Seed> seeds{
        {"baseline_420_odd_size", 33, 17, JCS_RGB, {}},
        {"baseline_444", 20, 12, JCS_RGB, [](auto& c) { sampling(c, 1, 1); }},
        {"baseline_422", 21, 12, JCS_RGB, [](auto& c) { sampling(c, 2, 1); }},
        {"baseline_440", 12, 21, JCS_RGB, [](auto& c) { sampling(c, 1, 2); }},
        {"baseline_411", 37, 9, JCS_RGB, [](auto& c) { sampling(c, 4, 1); }},
        {"tall", 8, 40, JCS_RGB, {}},
        {"wide", 40, 8, JCS_RGB, {}},
        {"greyscale", 24, 24, JCS_GRAYSCALE, {}},
        {"progressive", 19, 27, JCS_RGB, [](auto& c) { jpeg_simple_progression(&c); }},
        {"progressive_greyscale", 27, 19, JCS_GRAYSCALE,
         [](auto& c) { jpeg_simple_progression(&c); }},
        {"arithmetic", 24, 16, JCS_RGB, [](auto& c) { c.arith_code = TRUE; }},
        {"arithmetic_progressive", 16, 24, JCS_RGB,
         [](auto& c) {
             c.arith_code = TRUE;
             jpeg_simple_progression(&c);
         }},
        {"restart_every_mcu", 40, 24, JCS_RGB, [](auto& c) { c.restart_interval = 1; }},
        {"separate_scans", 24, 24, JCS_RGB, [](auto& c) { separateScans(c); }},
        {"optimised_smoothed", 24, 24, JCS_RGB,
         [](auto& c) {
             c.optimize_coding = TRUE;
             c.smoothing_factor = 50;
         }},
        {"cmyk", 16, 16, JCS_CMYK, {}},
        {"ycck", 16, 16, JCS_CMYK, [](auto& c) { jpeg_set_colorspace(&c, JCS_YCCK); }},
        {"one_pixel", 1, 1, JCS_RGB, {}},
    };
    for (const Seed& seed : seeds) {
        write(argv[1], seed);
    }
    std::printf("wrote %zu seeds\n", seeds.size());
    return 0;
}
