// The JPEG reader over libjpeg(-turbo): whole file in memory, header at load, pixels when drawn.
#include "toolkit/jpeg_image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <jpeglib.h>
#include <csetjmp>

#include "toolkit/bitmap.h"
#include "toolkit/errors.h"
#include "toolkit/jpeg_pixel_layout.h"

namespace toolkit {

namespace {

// Bigger files are refused before they are read: no picture we accept needs that much.
constexpr qint64 kMaxFileSize = qint64{1} << 30;

constexpr int kBytesPerPixel = 4;

enum class Refusal { None, TooLarge, TooManyScans };

struct ErrorState {
    jpeg_error_mgr pub;  // first: libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    Refusal refusal;
};

// Everything libjpeg works on, plain data only: a jump back over it skips no destructor.
struct Decoder {
    jpeg_decompress_struct cinfo;  // first: libjpeg's j_common_ptr is a pointer to the whole
    ErrorState err;
    jpeg_progress_mgr progress;
    const unsigned char* input;
    unsigned long inputSize;
};

Decoder* decoderOf(j_common_ptr common) {
    return reinterpret_cast<Decoder*>(common);
}

// libjpeg's error_exit must not return; it jumps back to runGuarded.
[[noreturn]] void jumpOut(j_common_ptr common) {
    std::longjmp(reinterpret_cast<ErrorState*>(common->err)->jump, 1);
}

// Warnings (damaged data that libjpeg gets past) are counted by libjpeg, never printed.
void keepQuiet(j_common_ptr common, int msg_level) {
    if (msg_level < 0) {
        common->err->num_warnings++;
    }
}

void discardMessage(j_common_ptr) {}

[[noreturn]] void refuse(Decoder* d, Refusal why) {
    d->err.refusal = why;
    jumpOut(reinterpret_cast<j_common_ptr>(&d->cinfo));
}

// Called by libjpeg while it takes in the scans; input_scan_number counts the scans begun.
void watchScans(j_common_ptr common) {
    Decoder* d = decoderOf(common);
    if (d->cinfo.input_scan_number > TJPEGImage::kMaxScans) {
        refuse(d, Refusal::TooManyScans);
    }
}

// Runs one step of libjpeg work. An error inside it comes back here by longjmp, so the
// step functions and this frame hold nothing with a destructor (setjmp's rule for C++).
// Returns false when the step ended in an error.
bool runGuarded(Decoder* d, void (*step)(Decoder*, void*), void* arg) {
    if (setjmp(d->err.jump) != 0) {
        return false;
    }
    step(d, arg);
    return true;
}

void openStep(Decoder* d, void*) {
    jpeg_CreateDecompress(&d->cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    d->progress.progress_monitor = &watchScans;
    d->cinfo.progress = &d->progress;
    jpeg_mem_src(&d->cinfo, d->input, d->inputSize);
    jpeg_read_header(&d->cinfo, TRUE);
    const qint64 pixels = qint64{d->cinfo.image_width} * qint64{d->cinfo.image_height};
    if (pixels > TJPEGImage::kMaxPixels) {
        refuse(d, Refusal::TooLarge);
    }
}

// Which part of the picture lands in the target, in picture coordinates [x0, x1) x [y0, y1),
// and where its top-left pixel goes.
struct DrawJob {
    uchar* pixels;
    qsizetype bytesPerLine;
    JDIMENSION x0, x1, y0, y1;
    int left, top;
};

void decodeStep(Decoder* d, void* arg) {
    const DrawJob* job = static_cast<const DrawJob*>(arg);
    j_decompress_ptr c = &d->cinfo;
    c->out_color_space = toolkit::kRgb32Layout;
    c->scale_num = 1;
    c->scale_denom = 1;
    c->dct_method = JDCT_ISLOW;
    c->do_fancy_upsampling = TRUE;
    c->quantize_colors = FALSE;
    jpeg_start_decompress(c);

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
    JSAMPARRAY row = (*c->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(c), JPOOL_IMAGE,
                                             c->output_width * kBytesPerPixel, 1);
    // Whole rows are decoded straight into the target; cut ones go through `row`.
    const bool wholeRows = job->x0 == 0 && job->x1 == width;

    // Rows above the target are skipped (still entropy-decoded, so damage there shows as in a
    // full decode). The last row is always read: finishing then checks what follows the
    // picture data just as a full decode does.
    // A short read or skip cannot happen with data in memory; should it, finishing reports it.
    const JDIMENSION firstRow = std::min(anyRows ? job->y0 : height, height - 1);
    if (firstRow > 0) {
        jpeg_skip_scanlines(c, firstRow);
    }
    while (c->output_scanline < height) {
        const JDIMENSION y = c->output_scanline;
        const bool wanted = anyRows && y >= job->y0 && y < job->y1;
        if (!wanted && y + 1 < height) {
            const JDIMENSION skip = (anyRows && y < job->y0 ? job->y0 : height - 1) - y;
            if (jpeg_skip_scanlines(c, skip) != skip) {
                break;
            }
            continue;
        }
        uchar* into = nullptr;
        if (wanted) {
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
                        static_cast<size_t>(job->x1 - job->x0) * kBytesPerPixel);
        }
    }
    jpeg_finish_decompress(c);
}

// One libjpeg decompressor for the lifetime of one load or one draw.
class Session {
public:
    explicit Session(const QByteArray& data) : d_(std::make_unique<Decoder>()) {
        d_->cinfo.err = jpeg_std_error(&d_->err.pub);
        d_->err.pub.error_exit = &jumpOut;
        d_->err.pub.emit_message = &keepQuiet;
        d_->err.pub.output_message = &discardMessage;
        d_->input = reinterpret_cast<const unsigned char*>(data.constData());
        d_->inputSize = static_cast<unsigned long>(data.size());
    }
    ~Session() { jpeg_destroy_decompress(&d_->cinfo); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void run(void (*step)(Decoder*, void*), void* arg = nullptr) {
        if (!runGuarded(d_.get(), step, arg)) {
            const std::string message = failureMessage();
            jpeg_destroy_decompress(&d_->cinfo);
            throw Exception(message);
        }
    }

    const jpeg_decompress_struct& info() const { return d_->cinfo; }

private:
    std::string failureMessage() const {
        switch (d_->err.refusal) {
            case Refusal::TooLarge:
                return QStringLiteral("JPEG picture too large: %1 x %2 pixels (the limit is %3)")
                    .arg(d_->cinfo.image_width)
                    .arg(d_->cinfo.image_height)
                    .arg(TJPEGImage::kMaxPixels)
                    .toStdString();
            case Refusal::TooManyScans:
                return QStringLiteral("JPEG picture has too many scans (more than %1)")
                    .arg(TJPEGImage::kMaxScans)
                    .toStdString();
            case Refusal::None:
                break;
        }
        return "JPEG error #" + std::to_string(d_->err.pub.msg_code);
    }

    std::unique_ptr<Decoder> d_;
};

[[noreturn]] void cannotOpen(const QString& fileName, const QString& reason) {
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    throw Exception(
        QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath, reason).toStdString());
}

QString systemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QByteArray readWholeFile(const QString& fileName) {
    const QFileInfo info(fileName);
    // Checked before opening: a folder gives Qt's own wording, and opening a pipe or a
    // device could block or never end.
    if (info.isDir()) {
        cannotOpen(fileName, systemReason(EISDIR));
    }
    if (info.exists() && !info.isFile()) {
        cannotOpen(fileName, QStringLiteral("Not a regular file"));
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        cannotOpen(fileName, file.errorString());
    }
    if (file.size() > kMaxFileSize) {
        cannotOpen(fileName, systemReason(EFBIG));
    }
    QByteArray data;
    data.reserve(file.size());
    char chunk[1 << 16];
    for (;;) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0) {
            cannotOpen(fileName, file.errorString());
        }
        if (got == 0) {
            break;
        }
        if (data.size() + got > kMaxFileSize) {
            cannotOpen(fileName, systemReason(EFBIG));
        }
        data.append(chunk, got);
    }
    return data;
}

void fillWhite(QImage& target, int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(row));
        std::fill(line + x, line + x + w, QRgb{0xffffffff});
    }
}

}  // namespace

void TJPEGImage::LoadFromFile(const QString& fileName) {
    data_.clear();
    width_ = 0;
    height_ = 0;
    QByteArray data = readWholeFile(fileName);
    Session session(data);
    session.run(&openStep);
    width_ = static_cast<int>(session.info().image_width);
    height_ = static_cast<int>(session.info().image_height);
    data_ = std::move(data);
}

void TJPEGImage::Draw(QImage& target, int left, int top) const {
    if (Empty()) {
        return;
    }
    const QImage::Format format = target.format();
    if (!target.isNull() && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied) {
        throw Exception("TJPEGImage::Draw needs a 32-bit target");
    }
    // The visible part in picture coordinates, empty when the picture misses the target.
    const qint64 x0 = std::clamp<qint64>(-qint64{left}, 0, width_);
    const qint64 x1 = std::clamp<qint64>(qint64{target.width()} - left, x0, width_);
    const qint64 y0 = std::clamp<qint64>(-qint64{top}, 0, height_);
    const qint64 y1 = std::clamp<qint64>(qint64{target.height()} - top, y0, height_);

    DrawJob job{};
    job.pixels = target.isNull() ? nullptr : target.bits();
    job.bytesPerLine = target.bytesPerLine();
    job.x0 = static_cast<JDIMENSION>(x0);
    job.x1 = static_cast<JDIMENSION>(x1);
    job.y0 = static_cast<JDIMENSION>(y0);
    job.y1 = static_cast<JDIMENSION>(y1);
    job.left = left;
    job.top = top;
    try {
        Session session(data_);
        session.run(&openStep);
        session.run(&decodeStep, &job);
    } catch (const Exception&) {
        // A picture that could not be decoded draws nothing.
        if (x1 > x0 && y1 > y0) {
            fillWhite(target, static_cast<int>(x0 + left), static_cast<int>(y0 + top),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
        }
        throw;
    }
}

void TJPEGImage::drawCenteredSquareInto(TBitmap& target) const {
    // Not made white first: the picture covers the whole square, and a picture that fails to
    // decode leaves white what it would have covered.
    const int side = std::min(width_, height_);
    target.image() = side > 0 ? QImage(side, side, QImage::Format_RGB32) : QImage();
    // The rectangle has the picture's own size, shifted so the square shows its middle; the
    // divisions truncate toward zero.
    if (width_ < height_) {
        Draw(target.image(), 0, (width_ - height_) / 2);
    } else {
        Draw(target.image(), (height_ - width_) / 2, 0);
    }
}

QImage TJPEGImage::toImage() const {
    if (Empty()) {
        return QImage();
    }
    QImage image(width_, height_, QImage::Format_RGB32);
    if (image.isNull()) {
        throw Exception("Out of memory");
    }
    Draw(image, 0, 0);
    return image;
}

}  // namespace toolkit
