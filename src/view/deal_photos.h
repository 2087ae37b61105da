// SPDX-License-Identifier: GPL-3.0-or-later
// The faces of a deal taken from the player's photos, decoded in the background.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "game/game_state.h"
#include "services/random_source.h"
#include "toolkit/drawing/bitmap.h"
#include "view/decode_budget.h"

namespace view {

// The photos in the order a deal takes them: a random order of all of them, drawn with the
// game's random source (count - 1 draws), so a seeded run replays its faces.
std::vector<QString> drawPhotoOrder(std::vector<QString> photos, services::RandomSource& random);

// A file a deal passed over, and why.
struct PassedOver {
    QString file;
    QString reason;
};

// The faces of one deal: face p (1..pairs) shows the p-th photo of the order; one that cannot
// be read or decoded is replaced by the next photo not yet used (the failures of a round in the
// order of their faces, so a seed replays them too), and a face with no photo left keeps our
// own picture. Only these faces are decoded, at the side given, upright, on threads of their own
// that share one budget of working memory; each face is handed to the user-interface thread
// the moment it is ready, and the deal's passed-over files once, after its last face.
class DealPhotos : public QObject {
    Q_OBJECT

public:
    explicit DealPhotos(int neededSide);
    // Stops the decoding as soon as the pictures being decoded are done, and waits for that.
    ~DealPhotos() override;
    DealPhotos(const DealPhotos&) = delete;
    DealPhotos& operator=(const DealPhotos&) = delete;

    // A new deal of `pairs` faces from `order`; the faces of the deal before are let go. An
    // empty order: every face our own.
    void deal(std::vector<QString> order, int pairs);

    // Face p has a photo of this deal, ready or not.
    bool hasPhoto(int face) const;
    // Its picture once decoded, else nullptr.
    const toolkit::TBitmap* picture(int face) const;
    // Its spoken name once decoded: the file's comment, else its name without the extension.
    QString name(int face) const;
    // Faces with a photo, and those of them decoded.
    int photoCount() const;
    int readyCount() const;
    bool loading() const { return readyCount() < photoCount(); }

    // Waits for the deal's faces and hands them over now, as if the user-interface thread had
    // got to them: for the end of the program and for tests.
    void finish();

    // Called on the user-interface thread: a face decoded (or given back to our own picture);
    // the deal done, with every file passed over.
    std::function<void(int face)> onFace;
    std::function<void(const std::vector<PassedOver>&)> onDone;

private:
    struct Job;
    struct Face {
        QString file;
        QString name;
        std::unique_ptr<toolkit::TBitmap> picture;
    };
    // On the user-interface thread, for the deal of that number only.
    void take(int dealNumber, int face, const QString& file,
              const std::shared_ptr<toolkit::TBitmap>& picture);
    void done(int dealNumber, const std::vector<PassedOver>& passed);
    void stopAll();

    const int neededSide_;
    DecodeBudget budget_;
    std::array<Face, game::kPictureCount> faces_;
    int dealNumber_ = 0;
    std::shared_ptr<Job> current_;
    std::vector<std::pair<std::shared_ptr<Job>, std::thread>> running_;
};

}  // namespace view
