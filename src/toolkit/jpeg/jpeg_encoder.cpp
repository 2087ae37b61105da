// SPDX-License-Identifier: GPL-3.0-or-later
// Writes JPEG pictures with libjpeg(-turbo) into memory.
#include "toolkit/jpeg/jpeg_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_guard.h"
#include "toolkit/jpeg/jpeg_pixel_layout.h"

namespace toolkit {

namespace {

using Colours = JpegEncoding::Colours;

// Everything libjpeg works on, plain data only: a jump back over it skips no destructor.
struct Encoder {
    jpeg_compress_struct cinfo;  // first: libjpeg's j_common_ptr is a pointer to the whole
    jpegguard::ErrorState err;
    unsigned char* out;
    unsigned long outSize;
    const JpegEncoding* encoding;
    const QImage* pixels;  // Format_RGB32
    JSAMPLE* row;          // room for one row of 4 samples a pixel
};

void setupStep(void* arg) {
    Encoder* e = static_cast<Encoder*>(arg);
    jpeg_compress_struct& c = e->cinfo;
    const JpegEncoding& options = *e->encoding;
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &e->out, &e->outSize);
    c.image_width = static_cast<JDIMENSION>(e->pixels->width());
    c.image_height = static_cast<JDIMENSION>(e->pixels->height());
    switch (options.colours) {
        case Colours::Rgb:
            c.input_components = 4;
            c.in_color_space = toolkit::kRgb32Layout;
            break;
        case Colours::Grey:
            c.input_components = 1;
            c.in_color_space = JCS_GRAYSCALE;
            break;
        case Colours::Cmyk:
        case Colours::Ycck:
            c.input_components = 4;
            c.in_color_space = JCS_CMYK;
            break;
    }
    jpeg_set_defaults(&c);
    if (options.colours == Colours::Ycck) {
        jpeg_set_colorspace(&c, JCS_YCCK);
    }
    jpeg_set_quality(&c, options.quality, TRUE);
    if (options.colours == Colours::Rgb) {
        c.comp_info[0].h_samp_factor = options.chroma == JpegEncoding::Chroma::Full ? 1 : 2;
        c.comp_info[0].v_samp_factor = options.chroma == JpegEncoding::Chroma::Quarter ? 2 : 1;
    }
    c.JFIF_major_version = 1;
    c.JFIF_minor_version = 1;
    c.density_unit = static_cast<UINT8>(options.densityUnit);
    c.X_density = static_cast<UINT16>(options.density);
    c.Y_density = static_cast<UINT16>(options.density);
    c.optimize_coding = options.optimizeCoding ? TRUE : FALSE;
    if (options.progressive) {
        jpeg_simple_progression(&c);
    }
}

// Inks for Adobe's inverted CMYK: each stored value is the light let through, so the colour
// comes back as value x K / 255.
void toInvertedCmyk(const QRgb* line, int width, JSAMPLE* out) {
    for (int x = 0; x < width; ++x) {
        const int r = qRed(line[x]);
        const int g = qGreen(line[x]);
        const int b = qBlue(line[x]);
        const int k = std::max({r, g, b});
        const auto ink = [k](int v) { return k == 0 ? 0 : (v * 255 + k / 2) / k; };
        JSAMPLE* p = out + 4 * x;
        p[0] = static_cast<JSAMPLE>(ink(r));
        p[1] = static_cast<JSAMPLE>(ink(g));
        p[2] = static_cast<JSAMPLE>(ink(b));
        p[3] = static_cast<JSAMPLE>(k);
    }
}

void writeStep(void* arg) {
    Encoder* e = static_cast<Encoder*>(arg);
    jpeg_compress_struct& c = e->cinfo;
    const Colours colours = e->encoding->colours;
    const int width = e->pixels->width();
    jpeg_start_compress(&c, TRUE);
    const QByteArray& comment = e->encoding->comment;
    if (!comment.isEmpty()) {
        jpeg_write_marker(&c, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.constData()),
                          static_cast<unsigned int>(comment.size()));
    }
    while (c.next_scanline < c.image_height) {
        const auto* line = reinterpret_cast<const QRgb*>(
            e->pixels->constScanLine(static_cast<int>(c.next_scanline)));
        JSAMPROW row = e->row;
        if (colours == Colours::Rgb) {
            // libjpeg takes non-const rows; it does not write to them.
            row = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(line));
        } else if (colours == Colours::Grey) {
            for (int x = 0; x < width; ++x) {
                e->row[x] = static_cast<JSAMPLE>(qGray(line[x]));
            }
        } else {
            toInvertedCmyk(line, width, e->row);
        }
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
}

}  // namespace

QByteArray encodeJpeg(const QImage& image, const JpegEncoding& encoding) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(pixels.width()) * 4);
    Encoder e{};
    e.cinfo.err = jpegguard::install(e.err);
    e.encoding = &encoding;
    e.pixels = &pixels;
    e.row = row.data();
    bool ok = jpegguard::run(e.err, &setupStep, &e);
    if (ok && encoding.tune) {
        encoding.tune(e.cinfo);
    }
    ok = ok && jpegguard::run(e.err, &writeStep, &e);
    const int code = e.err.pub.msg_code;
    jpeg_destroy_compress(&e.cinfo);
    if (!ok) {
        // Not freed: after libjpeg has grown its buffer, e.out still names the old one until
        // the end of a finished run. Only settings libjpeg refuses get here.
        throw Exception("JPEG error #" + std::to_string(code));
    }
    QByteArray out(reinterpret_cast<const char*>(e.out), static_cast<qsizetype>(e.outSize));
    std::free(e.out);
    return out;
}

}  // namespace toolkit
