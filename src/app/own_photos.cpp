// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own photos in the main window: the folder or files they chose (kept in the
// settings), each deal's faces drawn from them, the progress while those load, and the
// message about files passed over.
#include "app/own_photos.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

#include "view/photo_folder.h"

namespace app {

namespace {

// A message box taller than the screen cannot be read or closed: the rest is counted.
constexpr std::size_t kNamedAtMost = 30;

// The folders and JPEG files among dropped data.
QStringList droppedPhotoPaths(const QMimeData* data) {
    QStringList paths;
    // An empty list is the sign for "nothing usable", on which the event filter leaves the event
    // to the window.
    if (!data || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        // Gives an empty string for a URL that is not a local file, such as a picture dragged from
        // a web page; the next check drops it.
        const QString path = url.toLocalFile();
        // A folder passes whatever it holds. Dropping a folder together with a text file yields
        // just the folder.
        if (!path.isEmpty() && (QFileInfo(path).isDir() || view::hasJpegName(path))) {
            paths << path;
        }
    }
    return paths;
}

// Watches a window's drag and drop events and passes usable paths to the callback. The window is
// its parent, so Qt deletes the filter along with it, and whatever the callback captures must live
// as long.
class PhotoDropFilter final : public QObject {
public:
    PhotoDropFilter(QWidget& window, std::function<void(const QStringList&)> chosen)
        : QObject(&window), chosen_(std::move(chosen)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so this one cast fits both event types.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!droppedPhotoPaths(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = droppedPhotoPaths(drop->mimeData());
            if (!paths.isEmpty()) {
                drop->acceptProposedAction();
                // Runs inside the handling of the drop, so the callback's work is finished before
                // the event returns.
                chosen_(paths);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QStringList&)> chosen_;
};

}  // namespace

QString passedOverMessage(const std::vector<view::PassedOver>& passed) {
    if (passed.empty()) {
        return {};
    }
    QStringList lines{QStringLiteral("Diese Bilder wurden übergangen:")};
    // With 32 files this writes 30 lines and the tail below says "und 2 weitere."; with exactly 30
    // there is no tail.
    for (std::size_t i = 0; i < passed.size() && i < kNamedAtMost; ++i) {
        lines << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(passed[i].file),
                                              passed[i].reason);
    }
    if (passed.size() > kNamedAtMost) {
        lines << QStringLiteral("und %1 weitere.").arg(passed.size() - kNamedAtMost);
    }
    return lines.join(QLatin1Char('\n'));
}

// The timer and photo callbacks capture this, so the object must stay where it was built. The
// label is held by reference and must outlive it.
OwnPhotos::OwnPhotos(std::unique_ptr<toolkit::SettingsStore> store, int neededSide,
                     services::Clock& clock, QLabel& progressLabel, Hooks hooks)
    : store_(std::move(store)),
      photos_(neededSide),
      progressTimer_(clock),
      progressLabel_(progressLabel),
      hooks_(std::move(hooks)) {
    progressTimer_.SetEnabled(false);
    progressTimer_.SetInterval(kProgressAfterMs);
    progressTimer_.OnTimer = [this] {
        // Switching itself off makes the timer fire once for each deal; later updates come from
        // onFace.
        progressTimer_.SetEnabled(false);
        showProgress();
    };
    progressLabel_.hide();
    if (store_) {
        choice_ = view::choiceFromText(
            QString::fromStdString(store_->read(kOwnPhotosKey).value_or(std::string())));
    }
    photos_.onFace = [this](int face) {
        // Before the delay has passed the label is hidden, and a finished face must not bring it
        // up early.
        if (progressLabel_.isVisible()) {
            showProgress();
        }
        if (hooks_.faceReady) {
            hooks_.faceReady(face);
        }
    };
    photos_.onDone = [this](const std::vector<view::PassedOver>& passed) {
        // Stops a timer that is still waiting, so a load that ends within the delay never shows
        // its progress.
        progressTimer_.SetEnabled(false);
        progressLabel_.hide();
        if (!passed.empty() && hooks_.passedOver) {
            hooks_.passedOver(passedOverMessage(passed));
        }
    };
}

// Only records the choice. The faces on the board change with the next deal, which the caller has
// to start.
void OwnPhotos::choose(const QStringList& paths) {
    choice_ = paths;
    // Kept the moment it is made; a store that cannot be written keeps it for this run only.
    if (store_) {
        store_->writeNow(kOwnPhotosKey, view::choiceText(choice_).toStdString());
    }
}

void OwnPhotos::deal(int pairs, services::RandomSource& random) {
    // The previous deal may still be loading, and its timer or label must not carry over into this
    // one.
    progressTimer_.SetEnabled(false);
    progressLabel_.hide();
    if (choice_.isEmpty()) {
        photos_.deal({}, pairs);
        return;
    }
    // The folder is listed again for each deal, so files added or removed since the last one
    // count.
    photos_.deal(view::drawPhotoOrder(view::listPhotos(choice_), random), pairs);
    if (photos_.loading()) {
        progressTimer_.SetEnabled(true);
    }
}

void OwnPhotos::showProgress() {
    if (!photos_.loading()) {
        progressLabel_.hide();
        return;
    }
    // With 5 of 18 photos ready this reads "Bilder werden geladen: 5 von 18".
    progressLabel_.setText(QStringLiteral("Bilder werden geladen: %1 von %2")
                               .arg(photos_.readyCount())
                               .arg(photos_.photoCount()));
    progressLabel_.show();
}

void acceptPhotoDrops(QWidget& window, std::function<void(const QStringList& paths)> chosen) {
    window.setAcceptDrops(true);
    window.installEventFilter(new PhotoDropFilter(window, std::move(chosen)));
}

}  // namespace app
