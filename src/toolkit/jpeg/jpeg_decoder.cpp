// SPDX-License-Identifier: GPL-3.0-or-later
// Reads JPEG pictures with libjpeg(-turbo): header first, pixels once, scaled and cut as asked.
#include "toolkit/jpeg/jpeg_decoder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <jerror.h>

#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_coefficient_memory.h"
#include "toolkit/jpeg/jpeg_guard.h"
#include "toolkit/jpeg/jpeg_pixel_layout.h"
#include "toolkit/jpeg/jpeg_scan_filter.h"

namespace toolkit {

namespace {

using jpegguard::Refusal;

// Bigger files are refused before they are opened: no picture we accept needs that much.
constexpr qint64 kMaxFileSize = qint64{1} << 30;
constexpr int kBytesPerPixel = 4;
// The file is read in pieces of this size, as libjpeg asks for them.
constexpr qint64 kChunk = 1 << 16;

// libjpeg's input from a file or bytes in memory, read only as far as the decoder gets and
// passed through the scan filter.
struct Source {
    jpeg_source_mgr pub;  // first: libjpeg's pointer to it is a pointer to the whole
    QFile* file;          // null for bytes
    const JOCTET* bytes;
    std::size_t byteCount;
    const JOCTET* unread;  // of what was read from the file or the bytes
    std::size_t unreadCount;
    bool startOfFile;
    bool atEnd;  // the input gave its last byte: every later fill is the end marker, unread
    jpegscan::ScanFilter filter;
    JOCTET buffer[kChunk];
};

}  // namespace

// Everything libjpeg works on, plain data only: a jump back over it skips no destructor.
struct JpegDecoder::State {
    jpeg_decompress_struct cinfo;  // first: libjpeg's j_common_ptr is a pointer to the whole
    jpegguard::ErrorState err;
    jpeg_progress_mgr progress;
    Source source;
    jpegmemory::CoefficientMemory coefficients;
};

namespace {

using State = JpegDecoder::State;

j_common_ptr common(j_decompress_ptr c) {
    return reinterpret_cast<j_common_ptr>(c);
}

void startReading(j_decompress_ptr) {}
void stopReading(j_decompress_ptr) {}

const JOCTET kMarkerStart[] = {0xFF};
const JOCTET kEndMarker[] = {0xFF, JPEG_EOI};

void rewind(Source& src) {
    if (src.file) {
        src.file->seek(0);
    }
    src.unreadCount = 0;
    src.startOfFile = true;
    src.atEnd = false;
    src.filter.reset();
    src.pub.bytes_in_buffer = 0;
    src.pub.next_input_byte = nullptr;
}

// More of the input, false at its end.
bool readOn(j_decompress_ptr c, Source& src) {
    if (src.atEnd) {
        return false;
    }
    if (!src.file) {
        src.atEnd = true;
        src.unread = src.bytes;
        src.unreadCount = src.byteCount;
        return src.byteCount > 0;
    }
    const qint64 got = src.file->read(reinterpret_cast<char*>(src.buffer), kChunk);
    if (got < 0) {
        jpegguard::refuse(common(c), Refusal::ReadFailed);
    }
    src.atEnd = got == 0;
    src.unread = src.buffer;
    src.unreadCount = static_cast<std::size_t>(got);
    return got > 0;
}

void handOn(Source& src, const JOCTET* bytes, std::size_t count) {
    src.startOfFile = false;
    src.pub.next_input_byte = bytes;
    src.pub.bytes_in_buffer = count;
}

boolean fillInput(j_decompress_ptr c) {
    auto& src = *reinterpret_cast<Source*>(c->src);
    for (;;) {
        if (src.unreadCount == 0 && !readOn(c, src)) {
            if (src.startOfFile) {
                ERREXIT(c, JERR_INPUT_EMPTY);
            }
            // As libjpeg's own sources do: an early end is a warning, the picture ends there.
            WARNMS(c, JWRN_JPEG_EOF);
            src.atEnd = true;
            handOn(src, kEndMarker, sizeof kEndMarker);
            return TRUE;
        }
        const jpegscan::Piece piece = src.filter.next(src.unread, src.unreadCount);
        if (piece.markerPrefix) {
            handOn(src, kMarkerStart, sizeof kMarkerStart);
            return TRUE;
        }
        const JOCTET* start = src.unread;
        src.unread += piece.length;
        src.unreadCount -= piece.length;
        if (piece.kept && piece.length > 0) {
            handOn(src, start, piece.length);
            return TRUE;
        }
    }
}

// A skip past the end of the input stops at the end marker: a damaged length of 64 KiB would
// otherwise cost thousands of empty reads, two bytes of end marker each.
void skipInput(j_decompress_ptr c, long count) {
    auto& src = *reinterpret_cast<Source*>(c->src);
    while (count > static_cast<long>(src.pub.bytes_in_buffer)) {
        count -= static_cast<long>(src.pub.bytes_in_buffer);
        src.pub.bytes_in_buffer = 0;
        fillInput(c);
        if (src.pub.next_input_byte == kEndMarker) {
            return;
        }
    }
    if (count > 0) {
        src.pub.next_input_byte += count;
        src.pub.bytes_in_buffer -= static_cast<size_t>(count);
    }
}

// Called by libjpeg while it takes in the scans; input_scan_number counts the scans begun.
void watchScans(j_common_ptr c) {
    if (reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > JpegDecoder::kMaxScans) {
        jpegguard::refuse(c, Refusal::TooManyScans);
    }
}

// libjpeg's working memory for the picture, as its decoder will allocate it: the coefficient
// blocks of every component, padded to whole MCUs, when the file has several scans; and for any
// file, rows of samples across the full width (a generous bound for its row buffers).
qint64 workingMemoryOf(j_decompress_ptr c) {
    const auto roundUp = [](qint64 value, qint64 step) { return (value + step - 1) / step * step; };
    qint64 bytes = qint64{c->image_width} * c->num_components * 64;
    if (jpeg_has_multiple_scans(c)) {
        for (int i = 0; i < c->num_components; ++i) {
            const jpeg_component_info& component = c->comp_info[i];
            bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                     roundUp(component.height_in_blocks, component.v_samp_factor) *
                     qint64{sizeof(JBLOCK)};
        }
    }
    return bytes;
}

void openStep(void* arg) {
    State* s = static_cast<State*>(arg);
    jpeg_CreateDecompress(&s->cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    s->cinfo.mem->max_memory_to_use = JpegDecoder::kMaxWorkingMemory;
    jpegmemory::install(&s->cinfo, s->coefficients);
    s->progress.progress_monitor = &watchScans;
    s->cinfo.progress = &s->progress;
    jpeg_source_mgr& src = s->source.pub;
    src.init_source = &startReading;
    src.fill_input_buffer = &fillInput;
    src.skip_input_data = &skipInput;
    src.resync_to_restart = &jpeg_resync_to_restart;
    src.term_source = &stopReading;
    rewind(s->source);
    s->cinfo.src = &src;
    jpeg_save_markers(&s->cinfo, JPEG_COM, 0xFFFF);
    jpeg_read_header(&s->cinfo, TRUE);
    const qint64 pixels = qint64{s->cinfo.image_width} * qint64{s->cinfo.image_height};
    if (pixels > JpegDecoder::kMaxPixels) {
        jpegguard::refuse(common(&s->cinfo), Refusal::TooLarge);
    }
    if (workingMemoryOf(&s->cinfo) > JpegDecoder::kMaxWorkingMemory) {
        jpegguard::refuse(common(&s->cinfo), Refusal::TooMuchMemory);
    }
}

bool isCmyk(const jpeg_decompress_struct& c) {
    return c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
}

// CMYK samples to Format_RGB32 pixels in place. Adobe's files store the inks inverted
// (255 = no ink), which libjpeg hands on as stored.
void cmykToRgb32(uchar* pixels, std::size_t count, bool inverted) {
    auto* out = reinterpret_cast<QRgb*>(pixels);
    for (std::size_t i = 0; i < count; ++i) {
        const uchar* p = pixels + i * kBytesPerPixel;
        int light[4] = {p[0], p[1], p[2], p[3]};
        if (!inverted) {
            for (int& v : light) {
                v = 255 - v;
            }
        }
        const auto channel = [&](int v) { return (v * light[3] + 127) / 255; };
        out[i] = qRgb(channel(light[0]), channel(light[1]), channel(light[2]));
    }
}

// Which part of the scaled picture lands in the target, in picture coordinates
// [x0, x1) x [y0, y1), and where its top-left pixel goes.
struct DrawJob {
    State* state;
    uchar* pixels;
    qsizetype bytesPerLine;
    JDIMENSION x0, x1, y0, y1;
    int left, top;
    unsigned int eighths;
};

void setOutput(j_decompress_ptr c, unsigned int eighths) {
    c->scale_num = eighths;
    c->scale_denom = 8;
    c->out_color_space = isCmyk(*c) ? JCS_CMYK : toolkit::kRgb32Layout;
    c->dct_method = JDCT_ISLOW;
    c->do_fancy_upsampling = TRUE;
    c->quantize_colors = FALSE;
}

// Whether libjpeg may smooth the blocks of the picture: it does where some AC coefficients of a
// progressive picture were never sent or not to full precision. How it smooths depends on how
// far the last scans' coded data reached, so then nothing may be left out.
bool mayUseBlockSmoothing(const jpeg_decompress_struct& c) {
    if (!c.do_block_smoothing || !c.progressive_mode || !c.coef_bits) {
        return false;
    }
    for (int i = 0; i < c.num_components; ++i) {
        const int* bits = c.coef_bits[i];
        if (std::any_of(bits + 1, bits + 10, [](int b) { return b != 0; })) {
            return true;
        }
    }
    return false;
}

// Starts decoding at the job's scale, leaving out the coded data of the AC scans of every
// component that libjpeg's inverse transform at this scale reduces to its DC coefficient.
void startDecoding(State& s, unsigned int eighths) {
    j_decompress_ptr c = &s.cinfo;
    setOutput(c, eighths);
    if (c->progressive_mode) {
        jpeg_calc_output_dimensions(c);
        std::uint8_t dcOnly[MAX_COMPONENTS];
        int count = 0;
        for (int i = 0; i < c->num_components; ++i) {
            if (c->comp_info[i].DCT_scaled_size == 1) {
                dcOnly[count++] = static_cast<std::uint8_t>(c->comp_info[i].component_id);
            }
        }
        s.source.filter.leaveOutAcScansOf(dcOnly, count);
    }
    jpeg_start_decompress(c);
    if (s.source.filter.leftOutAny() && mayUseBlockSmoothing(*c)) {
        // Rare (cut-off or unusual files): the whole file again, as it is.
        jpeg_abort_decompress(c);
        jpegmemory::forgetArrays(s.coefficients);
        rewind(s.source);
        jpeg_read_header(c, TRUE);
        setOutput(c, eighths);
        jpeg_start_decompress(c);
    }
}

void decodeStep(void* arg) {
    const DrawJob* job = static_cast<const DrawJob*>(arg);
    j_decompress_ptr c = &job->state->cinfo;
    const bool cmyk = isCmyk(*c);
    const bool inverted = c->saw_Adobe_marker != 0;
    startDecoding(*job->state, job->eighths);

    const JDIMENSION width = c->output_width;
    const JDIMENSION height = c->output_height;
    const bool anyRows = job->y0 < job->y1;

    // Only the columns needed are turned into pixels. One column more on either side: the
    // cut edge is upsampled like a picture edge, so it may differ from a full decode.
    JDIMENSION cropX = 0;
    if (job->x0 < job->x1 && (job->x0 > 0 || job->x1 < width)) {
        cropX = job->x0 > 0 ? job->x0 - 1 : 0;
        JDIMENSION cropWidth = std::min(job->x1 + 1, width) - cropX;
        jpeg_crop_scanline(c, &cropX, &cropWidth);
    }
    JSAMPARRAY row =
        (*c->mem->alloc_sarray)(common(c), JPOOL_IMAGE, c->output_width * kBytesPerPixel, 1);
    // Whole rows are decoded straight into the target; cut ones go through `row`.
    const bool wholeRows = job->x0 == 0 && job->x1 == width;
    const std::size_t wanted = job->x1 - job->x0;

    // Every row is decoded, those outside the target into `row` and dropped, so damage anywhere
    // shows as in a full decode and finishing checks what follows the picture data. Rows are
    // not skipped with jpeg_skip_scanlines: in libjpeg-turbo 2.1 it can loop for ever on a
    // reduced scale with unusual sampling factors (a 618-byte file did).
    // A short read ends the loop; finishing then reports what went wrong.
    while (c->output_scanline < height) {
        const JDIMENSION y = c->output_scanline;
        const bool inTarget = anyRows && y >= job->y0 && y < job->y1;
        uchar* into = nullptr;
        if (inTarget) {
            const qsizetype targetY = static_cast<qsizetype>(y) + job->top;
            const qsizetype targetX = static_cast<qsizetype>(job->x0) + job->left;
            into = job->pixels + targetY * job->bytesPerLine + targetX * kBytesPerPixel;
        }
        JSAMPROW decodeTo = into && wholeRows ? into : row[0];
        if (jpeg_read_scanlines(c, &decodeTo, 1) != 1) {
            break;
        }
        if (into && !wholeRows) {
            std::memcpy(into, row[0] + static_cast<qsizetype>(job->x0 - cropX) * kBytesPerPixel,
                        wanted * kBytesPerPixel);
        }
        if (into && cmyk) {
            cmykToRgb32(into, wanted, inverted);
        }
    }
    jpeg_finish_decompress(c);
}

[[noreturn]] void cannotOpen(const QString& fullPath, const QString& reason) {
    throw Exception(
        QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath, reason).toStdString());
}

QString systemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

void fillWhite(QImage& target, int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(row));
        std::fill(line + x, line + x + w, QRgb{0xffffffff});
    }
}

}  // namespace

JpegDecoder::JpegDecoder(QString name) : s_(std::make_unique<State>()), name_(std::move(name)) {
    s_->cinfo.err = jpegguard::install(s_->err);
}

JpegDecoder::~JpegDecoder() {
    jpeg_destroy_decompress(&s_->cinfo);
    jpegmemory::giveBack(s_->coefficients);
    delete s_->source.file;
}

std::unique_ptr<JpegDecoder> JpegDecoder::openFile(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString fullPath = QDir::toNativeSeparators(info.absoluteFilePath());
    // Checked before opening: a folder gives Qt's own wording, and opening a pipe or a device
    // could block or never end.
    if (info.isDir()) {
        cannotOpen(fullPath, systemReason(EISDIR));
    }
    if (info.exists() && !info.isFile()) {
        cannotOpen(fullPath, QStringLiteral("Not a regular file"));
    }
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        cannotOpen(fullPath, file->errorString());
    }
    if (file->size() > kMaxFileSize) {
        cannotOpen(fullPath, systemReason(EFBIG));
    }
    std::unique_ptr<JpegDecoder> decoder(new JpegDecoder(fullPath));
    decoder->s_->source.file = file.release();
    decoder->open();
    return decoder;
}

std::unique_ptr<JpegDecoder> JpegDecoder::openBytes(const QByteArray& bytes) {
    std::unique_ptr<JpegDecoder> decoder(new JpegDecoder(QString()));
    decoder->s_->source.bytes = reinterpret_cast<const JOCTET*>(bytes.constData());
    decoder->s_->source.byteCount = static_cast<std::size_t>(bytes.size());
    decoder->bytes_ = bytes;
    decoder->open();
    return decoder;
}

void JpegDecoder::open() {
    if (!jpegguard::run(s_->err, &openStep, s_.get())) {
        fail();
    }
    header_.width = static_cast<int>(s_->cinfo.image_width);
    header_.height = static_cast<int>(s_->cinfo.image_height);
    header_.workingMemory = workingMemoryOf(&s_->cinfo);
    for (jpeg_saved_marker_ptr m = s_->cinfo.marker_list; m; m = m->next) {
        if (m->marker == JPEG_COM) {
            header_.comment = QByteArray(reinterpret_cast<const char*>(m->data),
                                         static_cast<qsizetype>(m->data_length));
            break;
        }
    }
}

QSize JpegDecoder::scaledSize(int eighths) const {
    const auto side = [eighths](int full) {
        return static_cast<int>((qint64{full} * eighths + 7) / 8);
    };
    return QSize(side(header_.width), side(header_.height));
}

void JpegDecoder::decodeInto(QImage& target, QPoint at, int eighths) {
    if (used_) {
        throw Exception("JpegDecoder::decodeInto: the picture was decoded already");
    }
    used_ = true;
    const QImage::Format format = target.format();
    if (!target.isNull() && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied) {
        throw Exception("JpegDecoder::decodeInto needs a 32-bit target");
    }
    eighths = std::clamp(eighths, 1, 8);
    const QSize size = scaledSize(eighths);
    // The visible part in picture coordinates, empty when the picture misses the target.
    const qint64 x0 = std::clamp<qint64>(-qint64{at.x()}, 0, size.width());
    const qint64 x1 = std::clamp<qint64>(qint64{target.width()} - at.x(), x0, size.width());
    const qint64 y0 = std::clamp<qint64>(-qint64{at.y()}, 0, size.height());
    const qint64 y1 = std::clamp<qint64>(qint64{target.height()} - at.y(), y0, size.height());

    DrawJob job{};
    job.state = s_.get();
    job.pixels = target.isNull() ? nullptr : target.bits();
    job.bytesPerLine = target.bytesPerLine();
    job.x0 = static_cast<JDIMENSION>(x0);
    job.x1 = static_cast<JDIMENSION>(x1);
    job.y0 = static_cast<JDIMENSION>(y0);
    job.y1 = static_cast<JDIMENSION>(y1);
    job.left = at.x();
    job.top = at.y();
    job.eighths = static_cast<unsigned int>(eighths);
    const bool decoded = jpegguard::run(s_->err, &decodeStep, &job);
    jpegmemory::giveBack(s_->coefficients);
    if (!decoded) {
        // A picture that could not be decoded draws nothing.
        if (x1 > x0 && y1 > y0) {
            fillWhite(target, static_cast<int>(x0 + at.x()), static_cast<int>(y0 + at.y()),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
        }
        fail();
    }
}

std::string JpegDecoder::failureMessage() const {
    const QString named = name_.isEmpty() ? QString() : name_ + QStringLiteral(": ");
    const jpeg_decompress_struct& c = s_->cinfo;
    const auto tooLargeToDecode = [&] {
        return (named + QStringLiteral("JPEG picture too large to decode in %1 MiB (%2 x %3 "
                                       "pixels)")
                            .arg(kMaxWorkingMemory >> 20)
                            .arg(c.image_width)
                            .arg(c.image_height))
            .toStdString();
    };
    switch (s_->err.refusal) {
        case Refusal::TooLarge:
            return (named +
                    QStringLiteral("JPEG picture too large: %1 x %2 pixels (the limit is %3)")
                        .arg(c.image_width)
                        .arg(c.image_height)
                        .arg(kMaxPixels))
                .toStdString();
        case Refusal::TooManyScans:
            return (named +
                    QStringLiteral("JPEG picture has too many scans (more than %1)").arg(kMaxScans))
                .toStdString();
        case Refusal::ReadFailed:
            return QStringLiteral("Cannot open file \"%1\". %2")
                .arg(name_, s_->source.file->errorString())
                .toStdString();
        case Refusal::TooMuchMemory:
            return tooLargeToDecode();
        case Refusal::None:
            break;
    }
    switch (s_->err.pub.msg_code) {
        case JERR_NO_BACKING_STORE:
            return tooLargeToDecode();
        case JERR_OUT_OF_MEMORY:
            return (named + QStringLiteral("not enough memory to decode the JPEG picture"))
                .toStdString();
        default:
            return "JPEG error #" + std::to_string(s_->err.pub.msg_code);
    }
}

void JpegDecoder::releaseKeptMemory() {
    jpegmemory::releaseKept();
}

void JpegDecoder::fail() {
    const std::string message = failureMessage();
    // libjpeg's state after an error is only good for destroying.
    jpeg_destroy_decompress(&s_->cinfo);
    throw Exception(message);
}

QImage decodeJpeg(const QByteArray& bytes, int eighths) {
    const std::unique_ptr<JpegDecoder> decoder = JpegDecoder::openBytes(bytes);
    QImage image(decoder->scaledSize(eighths), QImage::Format_RGB32);
    if (image.isNull()) {
        throw Exception("not enough memory to decode the JPEG picture");
    }
    decoder->decodeInto(image, QPoint(0, 0), eighths);
    return image;
}

}  // namespace toolkit
