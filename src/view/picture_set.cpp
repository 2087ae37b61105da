// The 33 card pictures: the back (0) and the faces (1..32), cut to squares at start-up.
#include "view/picture_set.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/drawing/canvas.h"
#include "toolkit/errors.h"
#include "toolkit/jpeg/jpeg_image.h"
#include "view/board_layout.h"
#include "view/centered_square.h"
#include "view/own_pictures.h"

namespace view {

namespace {

// A card's picture lies inside its outline and a white frame of 2 pixels (as painted).
constexpr int kPictureInset = 3;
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

void loadPicture(const QString& fileName, int neededSide, toolkit::TBitmap& into) {
    neededSide = std::max(neededSide, 1);
    into.image() = QImage();
    toolkit::TJPEGImage jpeg;
    jpeg.LoadFromFile(fileName);
    jpeg.SetScale(eighthsFor(jpeg, neededSide));
    drawCenteredSquareInto(jpeg, into);
    QImage& square = into.image();
    if (neededSide <= kFullResolution / 2 && square.width() > 2 * neededSide) {
        square = toolkit::stretchImage(square, neededSide, neededSide);
        if (square.isNull()) {
            throw std::bad_alloc();
        }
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

int largestCardPictureOnScreens() {
    int bound = kMinHeldSide;
    for (const QScreen* screen : QGuiApplication::screens()) {
        bound =
            std::max(bound, cardPictureBound(screen->availableSize(), screen->devicePixelRatio()));
    }
    return bound;
}

void loadPictures(const QString& progpath, PictureSet& bilder, int neededSide,
                  const PictureFileObserver& onFile) {
    for (auto& entry : bilder) {
        entry.reset();
    }
    std::vector<Loaded> loaded(bilder.size());
    std::vector<int> indexes(bilder.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        indexes[i] = static_cast<int>(i);
    }
    // Files after a known failure are not started: their pictures would not be used.
    std::atomic<int> firstFailure{static_cast<int>(bilder.size())};
    const QString ownFolder = ownPictureFolder();
    const auto fileName = [&progpath, &ownFolder](int i) {
        return pictureFile(progpath, ownFolder, i);
    };
    // A pool of its own, gone when the loading is: no thread of ours outlives it.
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    QtConcurrent::blockingMap(&pool, indexes, [&](int i) {
        if (i > firstFailure.load()) {
            return;
        }
        Loaded& out = loaded[static_cast<std::size_t>(i)];
        try {
            loadPicture(fileName(i), neededSide, *out.picture);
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
    });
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
