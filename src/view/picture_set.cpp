// SPDX-License-Identifier: GPL-3.0-or-later
// The 33 card pictures: the back (0) and the faces (1..32), cut to squares at start-up.
#include "view/picture_set.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/drawing/canvas.h"
#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_image.h"
#include "toolkit/jpeg/jpeg_markers.h"
#include "view/board_layout.h"
#include "view/centered_square.h"
#include "view/decode_budget.h"
#include "view/own_pictures.h"

namespace view {

namespace {

constexpr int kLargestBoard = 4;
const char* const kNameKey = "Comment";

// The smallest scale in eighths at which the picture's square is at least `needed` across.
int eighthsFor(const toolkit::TJPEGImage& jpeg, int needed) {
    for (int eighths = 1; eighths < 8; ++eighths) {
        const qint64 side = std::min(jpeg.Width(), jpeg.Height());
        if ((side * eighths + 7) / 8 >= needed) {
            return eighths;
        }
    }
    return 8;
}

// A failure of our own, the file's full path first.
std::string namedFailure(const QString& fileName, const char* what) {
    return QStringLiteral("%1: %2")
        .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()),
             QString::fromLatin1(what))
        .toStdString();
}

struct Loaded {
    std::unique_ptr<toolkit::TBitmap> picture = std::make_unique<toolkit::TBitmap>();
    std::optional<std::string> error;
};

}  // namespace

void loadPicture(const QString& fileName, int neededSide, toolkit::TBitmap& into,
                 DecodeBudget* budget, Turn turn) {
    neededSide = std::max(neededSide, 1);
    into.image() = QImage();
    toolkit::TJPEGImage jpeg;
    jpeg.LoadFromFile(fileName);
    jpeg.SetScale(eighthsFor(jpeg, neededSide));
    const qint64 side = std::min(jpeg.ScaledWidth(), jpeg.ScaledHeight());
    const DecodeBudget::Share share =
        budget ? budget->take(jpeg.WorkingMemory() + side * side * 4) : DecodeBudget::Share();
    drawUprightCenteredSquareInto(
        jpeg, turn == Turn::Upright ? toolkit::readExifOrientation(fileName) : 1, into);
    QImage& square = into.image();
    // Held no larger than the need: 33 squares of up to twice the need took as much memory as
    // the largest decode.
    if (neededSide < kFullResolution && square.width() > neededSide) {
        square = toolkit::stretchImage(square, neededSide, neededSide);
        if (square.isNull()) {
            throw std::bad_alloc();
        }
    }
    // Held in 24-bit pixels, a quarter less memory for the 33: the painting takes a picture to
    // 32 bits only while it scales it, in a twentieth of a millisecond for our own pictures.
    square = square.convertToFormat(QImage::Format_RGB888);
    if (square.isNull()) {
        throw std::bad_alloc();
    }
    if (!jpeg.Comment().isEmpty()) {
        square.setText(QString::fromLatin1(kNameKey), QString::fromUtf8(jpeg.Comment()));
    }
}

int cardPictureBound(QSize available, double devicePixelRatio) {
    const BoardLayout layout =
        layoutBoard(available.width(), available.height(), kLargestBoard, 0, true);
    const int logical = std::max(layout.w, layout.h) - 2 * kPictureInset;
    const double device = std::ceil(logical * std::max(devicePixelRatio, 1.0));
    return std::max(kMinHeldSide, static_cast<int>(std::min(device, 1e9)));
}

int largestCardPicture(const std::vector<toolkit::ScreenArea>& screens) {
    int bound = kMinHeldSide;
    for (const toolkit::ScreenArea& screen : screens) {
        bound = std::max(bound, cardPictureBound(screen.available, screen.devicePixelRatio));
    }
    return bound;
}

void loadPictures(const QString& progpath, PictureSet& bilder, int neededSide,
                  const PictureFileObserver& onFile, const QString& ownFolder) {
    for (auto& entry : bilder) {
        entry.reset();
    }
    std::vector<Loaded> loaded(bilder.size());
    const int count = static_cast<int>(bilder.size());
    // Files after a known failure are not started: their pictures would not be used.
    std::atomic<int> firstFailure{count};
    // Each name once: finding it looks into the player's folder.
    std::vector<QString> fileNames(bilder.size());
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        fileNames[i] = pictureFile(progpath, ownFolder, static_cast<int>(i));
    }
    const auto fileName = [&fileNames](int i) { return fileNames[static_cast<std::size_t>(i)]; };
    DecodeBudget budget(kDecodeBudget);
    // Each thread takes the next file in order until none is left.
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count && i <= firstFailure.load(); i = next++) {
            Loaded& out = loaded[static_cast<std::size_t>(i)];
            try {
                loadPicture(fileName(i), neededSide, *out.picture, &budget);
            } catch (const std::bad_alloc&) {
                out.error = namedFailure(fileName(i), "not enough memory for the picture");
            } catch (const std::exception& e) {
                out.error = failureNamingFile(fileName(i), ownFolder, e.what());
            } catch (...) {
                out.error = namedFailure(fileName(i), "the picture could not be read");
            }
            if (out.error) {
                int seen = firstFailure.load();
                while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
                }
            }
        }
    };
    // Threads of its own, joined before it returns: none outlives the loading. (Qt's
    // blockingMap crashed in its wait while tasks sat waiting for their share of the budget.)
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(QThread::idealThreadCount(), count); ++t) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    toolkit::JpegDecoder::releaseKeptMemory();
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        if (onFile) {
            onFile(fileName(static_cast<int>(i)));
        }
        bilder[i] = std::move(loaded[i].picture);
        if (loaded[i].error) {
            throw toolkit::Exception(*loaded[i].error);
        }
    }
}

QString pictureName(const toolkit::TBitmap& picture) {
    return picture.image().text(QString::fromLatin1(kNameKey));
}

}  // namespace view
