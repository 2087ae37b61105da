// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up loading: the 33 pictures as the program takes them on a 1920 x 1080 screen (held at
// that screen's card size, decoded in parallel), against libjpeg alone decoding the same files
// at full size one after another, as a plain program would.
#include <benchmark/benchmark.h>
#include <cstdio>  // jpeglib.h needs FILE
#include <exception>
#include <memory>
#include <vector>

#include <QFile>
#include <QtGlobal>

#include <jpeglib.h>

#include "toolkit/jpeg/jpeg_pixel_layout.h"

#include "bench_context.h"
#include "view/picture_set.h"

namespace bench {

namespace {

using Folder = QString (*)();

// What the program holds on a 1920 x 1080 screen at device pixel ratio 1.
const int kScreenBound = view::cardPictureBound(QSize(1920, 1080), 1.0);

void loadSet(benchmark::State& state, Folder folder) {
    const QString dir = folder();
    for (auto _ : state) {
        view::PictureSet bilder;
        try {
            view::loadPictures(dir, bilder, kScreenBound);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        benchmark::DoNotOptimize(bilder[32]->image().constBits());
    }
}

// libjpeg with the reader's settings and output format at full size, all 33 pictures held to
// the end; the files are taken whole.
void libjpegSet(benchmark::State& state, Folder folder) {
    const QString dir = folder();
    for (auto _ : state) {
        std::vector<std::unique_ptr<unsigned char[]>> decoded;
        for (int i = 0; i < 33; ++i) {
            QFile file(dir + QStringLiteral("bild%1.jpg").arg(i));
            if (!file.open(QIODevice::ReadOnly)) {
                state.SkipWithError("cannot read the pictures");
                return;
            }
            const QByteArray data = file.readAll();

            jpeg_decompress_struct cinfo;
            jpeg_error_mgr err;
            cinfo.err = jpeg_std_error(&err);
            jpeg_create_decompress(&cinfo);
            jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<unsigned long>(data.size()));
            jpeg_read_header(&cinfo, TRUE);
            cinfo.out_color_space = toolkit::kRgb32Layout;
            jpeg_start_decompress(&cinfo);
            const std::size_t stride = std::size_t{cinfo.output_width} * 4;
            std::unique_ptr<unsigned char[]> pixels(
                new unsigned char[stride * cinfo.output_height]);
            while (cinfo.output_scanline < cinfo.output_height) {
                JSAMPROW row = pixels.get() + stride * cinfo.output_scanline;
                jpeg_read_scanlines(&cinfo, &row, 1);
            }
            jpeg_finish_decompress(&cinfo);
            jpeg_destroy_decompress(&cinfo);
            decoded.push_back(std::move(pixels));
        }
        benchmark::DoNotOptimize(decoded.back().get());
    }
}

}  // namespace

void registerLoadBenchmarks() {
    const auto timed = [](benchmark::internal::Benchmark* b, int repetitions) {
        b->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(repetitions)
            ->DisplayAggregatesOnly(true);
    };
    timed(benchmark::RegisterBenchmark("load_shipped", loadSet, &shippedDir), 9);
    timed(benchmark::RegisterBenchmark("libjpeg_shipped", libjpegSet, &shippedDir), 9);
    timed(benchmark::RegisterBenchmark("load_large", loadSet, &largeDir)->Iterations(1), 5);
    timed(benchmark::RegisterBenchmark("libjpeg_large", libjpegSet, &largeDir)->Iterations(1), 5);
}

}  // namespace bench
