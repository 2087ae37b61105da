// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the JPEG seeds of the fuzz target: one small file for each decoder path we rely on
// (sampling, progression, arithmetic coding, restarts, colour spaces, odd sizes).
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>  // jpeglib.h needs FILE
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_encoder.h"

namespace {

using Colours = toolkit::JpegEncoding::Colours;

// One file to write: name becomes the file name without its extension, so two seeds of the same
// name would overwrite each other.
struct Seed {
    const char* name;
    int width;
    int height;
    toolkit::JpegEncoding encoding;
};

// Sets the shared defaults first and runs setup last, so a seed can override them. setup is called
// before this returns and is not kept, so it may capture its caller's locals by reference.
toolkit::JpegEncoding with(std::function<void(toolkit::JpegEncoding&)> setup) {
    toolkit::JpegEncoding encoding;
    encoding.quality = 50;
    encoding.optimizeCoding = false;
    setup(encoding);
    return encoding;
}

// Changes the first component only. libjpeg takes the factors relative to the largest one, so with
// the other components at 1 x 1, h = 2 and v = 1 store those at half width and full height.
void sampling(jpeg_compress_struct& c, int h, int v) {
    c.comp_info[0].h_samp_factor = h;
    c.comp_info[0].v_samp_factor = v;
}

// Each component in a scan of its own, sequential: the decoder buffers the whole picture.
void separateScans(jpeg_compress_struct& c) {
    // Static because libjpeg keeps only the pointer and reads the scans while compressing, after
    // this function has returned. Four entries are enough for CMYK; num_components must be set by
    // then and be no more than that.
    static jpeg_scan_info scans[4];
    for (int i = 0; i < c.num_components; ++i) {
        // One component, number i, with all coefficients from 0 to 63 and no successive
        // approximation, which is what keeps the scan sequential.
        scans[i] = {1, {i, 0, 0, 0}, 0, 63, 0, 0};
    }
    c.scan_info = scans;
    c.num_scans = c.num_components;
}

// The pattern depends on nothing but position and channel, so a seed's pixels are the same in
// every run.
QImage pixels(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sums past 255 wrap round, which gives hard edges among the ramps. Pixel (1, 0) gets
            // 37 + 5 = 42 for red, then 122 and 202 as k adds 80 a channel.
            const auto v = [&](int k) { return (x * 37 + y * 11 + k * 80 + (x ^ y) * 5) & 0xff; };
            image.setPixel(x, y, qRgb(v(0), v(1), v(2)));
        }
    }
    return image;
}

// The folder must exist already, as QFile does not create it. Encoding comes before open(), so an
// exception from the encoder, which main catches, leaves an existing file as it was.
bool write(const QString& folder, const Seed& seed) {
    QFile out(folder + QStringLiteral("/%1.jpg").arg(QString::fromLatin1(seed.name)));
    const QByteArray bytes = toolkit::encodeJpeg(pixels(seed.width, seed.height), seed.encoding);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(out.fileName()), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const auto tuned = [](std::function<void(jpeg_compress_struct&)> tune) {
        // Capturing by reference is fine here because with() runs the lambda at once; e.tune
        // receives its own copy of the function, which is stored and not yet called.
        return with([&](toolkit::JpegEncoding& e) { e.tune = tune; });
    };
    const auto progressive = [](Colours colours) {
        return with([&](toolkit::JpegEncoding& e) {
            e.progressive = true;
            e.colours = colours;
        });
    };
    const auto colours = [](Colours c) {
        return with([&](toolkit::JpegEncoding& e) { e.colours = c; });
    };
    // Sizes are chosen along with the sampling: at 4 x 1 an MCU covers 32 x 8 pixels, so the 37 x
    // 9 picture needs 2 x 2 of them, the last column holding 5 pixel columns and the last row a
    // single pixel row.
    const std::vector<Seed> seeds{
        {"baseline_420_odd_size", 33, 17, with([](auto&) {})},
        {"baseline_444", 20, 12, tuned([](auto& c) { sampling(c, 1, 1); })},
        {"baseline_422", 21, 12, tuned([](auto& c) { sampling(c, 2, 1); })},
        {"baseline_440", 12, 21, tuned([](auto& c) { sampling(c, 1, 2); })},
        {"baseline_411", 37, 9, tuned([](auto& c) { sampling(c, 4, 1); })},
        {"tall", 8, 40, with([](auto&) {})},
        {"wide", 40, 8, with([](auto&) {})},
        {"greyscale", 24, 24, colours(Colours::Grey)},
        {"progressive", 19, 27, progressive(Colours::Rgb)},
        {"progressive_greyscale", 27, 19, progressive(Colours::Grey)},
        // Full chroma: at 1/8 every component comes from DC alone, so AC scans are left out.
        {"progressive_444_restarts", 26, 18, with([](auto& e) {
             e.progressive = true;
             e.chroma = toolkit::JpegEncoding::Chroma::Full;
             e.tune = [](jpeg_compress_struct& c) { c.restart_interval = 2; };
         })},
        {"arithmetic", 24, 16, tuned([](auto& c) { c.arith_code = TRUE; })},
        {"arithmetic_progressive", 16, 24, with([](auto& e) {
             e.progressive = true;
             e.tune = [](jpeg_compress_struct& c) { c.arith_code = TRUE; };
         })},
        {"restart_every_mcu", 40, 24, tuned([](auto& c) { c.restart_interval = 1; })},
        {"separate_scans", 24, 24, tuned([](auto& c) { separateScans(c); })},
        {"optimised_smoothed", 24, 24, tuned([](auto& c) {
             c.optimize_coding = TRUE;
             c.smoothing_factor = 50;
         })},
        {"cmyk", 16, 16, colours(Colours::Cmyk)},
        {"ycck", 16, 16, colours(Colours::Ycck)},
        {"with_comment", 16, 16, with([](auto& e) { e.comment = "Saturn"; })},
        {"one_pixel", 1, 1, with([](auto&) {})},
    };
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        // Stops at the first seed that fails, with exit code 1; the files written before it stay
        // in the folder.
        for (const Seed& seed : seeds) {
            if (!write(folder, seed)) {
                return 1;
            }
        }
    } catch (const toolkit::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("wrote %zu seeds\n", seeds.size());
    return 0;
}
