// SPDX-License-Identifier: GPL-3.0-or-later
// The faces of a deal taken from the player's photos, decoded in the background.
#include "view/deal_photos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "toolkit/jpeg/jpeg_decoder.h"
#include "view/picture_set.h"

namespace view {

// Photos are decoded off the owner's thread and handed back to it as queued calls. A deal notes a
// file for each face and starts one coordinating thread, which decodes in rounds on helper threads
// and gives failed faces the next spare file. Results come back through take() and done(), so the
// faces table is touched only on the owner's thread and needs no lock. Each call carries its
// deal's number, and calls of an earlier deal are ignored. The flags here are the only state that
// thread and owner share per deal: stop asks it to wind down, finished says its thread can be
// joined almost without waiting.
struct DealPhotos::Job {
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
};

namespace {

// A failure's message without the file's path, which the report puts in front of it: the
// decoder's refusals name the file first, or quote it ("Cannot open file "<path>". ...").
QString reasonOf(const QString& file, const char* message) {
    QString text = QString::fromUtf8(message);
    const QString path = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    const QString prefix = path + QStringLiteral(": ");
    if (text.startsWith(prefix)) {
        text = text.mid(prefix.size());
    }
    // The blank before the quote goes too: Cannot open file "/p/a.jpg". Denied becomes Cannot open
    // file. Denied.
    return text.remove(QStringLiteral(" \"%1\"").arg(path));
}

// Runs work(i) for i = 0..count-1, several at a time on the processor's cores, on threads of
// its own joined before it returns.
void forEachAtOnce(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        // The atomic increment gives each index to exactly one worker, and a slow item holds up
        // only the worker that took it.
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t threads =
        std::min(count, static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())));
    // Counting starts at 1 because the calling thread works too: 3 items on 8 cores make 2
    // helpers, a single item none.
    for (std::size_t t = 1; t < threads; ++t) {
        helpers.emplace_back(worker);
    }
    worker();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

}  // namespace

std::vector<QString> drawPhotoOrder(std::vector<QString> photos, services::RandomSource& random) {
    // Fisher and Yates, from the end.
    for (std::size_t i = photos.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.Random(static_cast<std::int32_t>(i)));
        std::swap(photos[i - 1], photos[j]);
    }
    return photos;
}

DealPhotos::DealPhotos(int neededSide) : neededSide_(neededSide), budget_(kDecodeBudget) {}

DealPhotos::~DealPhotos() {
    stopAll();
}

// All jobs are told to stop before the first join, so they wind down together. The threads use
// this object's budget and side, so they must end before its members go.
void DealPhotos::stopAll() {
    for (auto& [job, thread] : running_) {
        job->stop = true;
    }
    for (auto& [job, thread] : running_) {
        thread.join();
    }
    running_.clear();
}

void DealPhotos::deal(std::vector<QString> order, int pairs) {
    // The deal before stops after the pictures it is decoding; its thread is joined once done.
    if (current_) {
        current_->stop = true;
    }
    std::erase_if(running_, [](auto& entry) {
        if (!entry.first->finished) {
            return false;
        }
        // Destroying a thread that is still joinable ends the program, so the join comes before
        // the erase.
        entry.second.join();
        return true;
    });
    // Results of the earlier deal may already be queued; the new number makes take() and done()
    // drop them.
    ++dealNumber_;
    faces_ = {};
    current_.reset();
    pairs = std::clamp(pairs, 0, game::kPictureCount - 1);
    // With 5 photos for 8 pairs, faces 1 to 5 get a file and 6 to 8 keep none. With nothing
    // assigned no thread starts, and onDone is not called.
    const auto assigned = std::min(static_cast<std::size_t>(pairs), order.size());
    if (assigned == 0) {
        return;
    }
    std::vector<std::pair<int, QString>> first;
    for (std::size_t i = 0; i < assigned; ++i) {
        const int face = static_cast<int>(i) + 1;
        faces_[static_cast<std::size_t>(face)].file = order[i];
        first.emplace_back(face, order[i]);
    }
    current_ = std::make_shared<Job>();
    const auto run = [this, job = current_, number = dealNumber_, order = std::move(order),
                      round = std::move(first), spare = assigned]() mutable {
        const auto post = [this](auto call) {
            QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        };
        std::vector<PassedOver> passed;
        while (!round.empty() && !job->stop) {
            // One slot per face lets the workers note failures without a lock.
            std::vector<std::optional<QString>> failures(round.size());
            forEachAtOnce(round.size(), [&](std::size_t i) {
                if (job->stop) {
                    return;
                }
                const int face = round[i].first;
                const QString& file = round[i].second;
                auto picture = std::make_shared<toolkit::TBitmap>();
                try {
                    loadPicture(file, neededSide_, *picture, &budget_, Turn::Upright);
                    post(
                        [this, number, face, file, picture] { take(number, face, file, picture); });
                } catch (const std::bad_alloc&) {
                    failures[i] = QStringLiteral("nicht genug Speicher für das Bild");
                } catch (const std::exception& e) {
                    failures[i] = reasonOf(file, e.what());
                } catch (...) {
                    failures[i] = QStringLiteral("das Bild konnte nicht gelesen werden");
                }
            });
            // The failures of a round take the spare photos in the order of their faces.
            std::vector<std::pair<int, QString>> again;
            // Runs after the helpers are joined, so which thread failed first doesn't matter. With
            // 3 faces and 5 photos, if faces 1 and 3 fail they get order[3] and order[4]; a
            // further failure finds no spare, and that face is given back with an empty file name.
            for (std::size_t i = 0; i < round.size() && !job->stop; ++i) {
                if (!failures[i]) {
                    continue;
                }
                const int face = round[i].first;
                const QString& file = round[i].second;
                passed.push_back({file, *failures[i]});
                if (spare < order.size()) {
                    again.emplace_back(face, order[spare++]);
                } else {
                    post([this, number, face] { take(number, face, QString(), nullptr); });
                }
            }
            round = std::move(again);
        }
        // The decoder's large block is kept only while a set of pictures is being decoded.
        toolkit::JpegDecoder::releaseKeptMemory();
        if (!job->stop) {
            // Queued after every take() of this deal, so it is delivered last.
            post([this, number, passed] { done(number, passed); });
        }
        job->finished = true;
    };
    running_.emplace_back(current_, std::thread(std::move(run)));
}

void DealPhotos::take(int dealNumber, int face, const QString& file,
                      const std::shared_ptr<toolkit::TBitmap>& picture) {
    if (dealNumber != dealNumber_) {
        return;  // a face of a deal that is over
    }
    Face& entry = faces_[static_cast<std::size_t>(face)];
    // This may be a spare rather than the file deal() noted; an empty name makes hasPhoto() false
    // from here on.
    entry.file = file;
    entry.picture.reset();
    entry.name.clear();
    if (picture) {
        entry.picture = std::make_unique<toolkit::TBitmap>(std::move(*picture));
        entry.name = pictureName(*entry.picture);
        if (entry.name.trimmed().isEmpty()) {
            entry.name = QFileInfo(file).completeBaseName();
        }
    }
    // Called once the entry is complete, so the callback can already read the picture and name.
    if (onFace) {
        onFace(face);
    }
}

void DealPhotos::done(int dealNumber, const std::vector<PassedOver>& passed) {
    if (dealNumber == dealNumber_ && onDone) {
        onDone(passed);
    }
}

void DealPhotos::finish() {
    for (auto& [job, thread] : running_) {
        if (job == current_) {
            // The worker only queues its calls and never waits for this thread, so blocking here
            // can't deadlock. After the join all its results are in the queue for sendPostedEvents
            // to deliver.
            thread.join();
            job->finished = true;
        }
    }
    std::erase_if(running_, [this](const auto& entry) { return entry.first == current_; });
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool DealPhotos::hasPhoto(int face) const {
    // The file name alone decides, so this is true while picture() still returns nullptr. Index 0
    // never has a photo.
    return face > 0 && face < game::kPictureCount &&
           !faces_[static_cast<std::size_t>(face)].file.isEmpty();
}

const toolkit::TBitmap* DealPhotos::picture(int face) const {
    return hasPhoto(face) ? faces_[static_cast<std::size_t>(face)].picture.get() : nullptr;
}

QString DealPhotos::name(int face) const {
    return hasPhoto(face) ? faces_[static_cast<std::size_t>(face)].name : QString();
}

int DealPhotos::photoCount() const {
    return static_cast<int>(std::count_if(faces_.begin(), faces_.end(),
                                          [](const Face& f) { return !f.file.isEmpty(); }));
}

int DealPhotos::readyCount() const {
    return static_cast<int>(std::count_if(faces_.begin(), faces_.end(), [](const Face& f) {
        // A face given back has no file and counts in neither total, so loading() still ends when
        // photos fail.
        return !f.file.isEmpty() && f.picture;
    }));
}

}  // namespace view
