// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own photos in the main window: the folder or files they chose (kept in the
// settings), each deal's faces drawn from them, the progress while those load, and the
// message about files passed over.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "services/clock.h"
#include "services/random_source.h"
#include "services/timer.h"
#include "toolkit/settings/settings_store.h"
#include "view/deal_photos.h"

class QLabel;
class QWidget;

namespace app {

// The settings value that keeps the choice.
inline constexpr char kOwnPhotosKey[] = "EigeneBilder";
// The loading of a deal's faces is shown once it has taken this long.
inline constexpr int kProgressAfterMs = 1000;

// The message naming every file a deal passed over and why; empty when none was.
QString passedOverMessage(const std::vector<view::PassedOver>& passed);

class OwnPhotos {
public:
    struct Hooks {
        // A face of the current deal is ready (or back to our own picture).
        std::function<void(int face)> faceReady;
        // The deal is done and these files were passed over (never empty).
        std::function<void(const QString& message)> passedOver;
    };

    // Reads the choice from the store; the progress shows in `progressLabel`, hidden until then.
    OwnPhotos(std::unique_ptr<toolkit::SettingsStore> store, int neededSide, services::Clock& clock,
              QLabel& progressLabel, Hooks hooks);

    const QStringList& choice() const { return choice_; }
    // A new choice, kept in the store at once; empty goes back to our own pictures.
    void choose(const QStringList& paths);

    // The faces of a new deal of `pairs` pairs: drawn with random from the chosen photos as
    // they are now. Without a choice nothing is drawn and every face is our own.
    void deal(int pairs, services::RandomSource& random);

    view::DealPhotos& photos() { return photos_; }

private:
    void showProgress();

    std::unique_ptr<toolkit::SettingsStore> store_;
    QStringList choice_;
    view::DealPhotos photos_;
    services::Timer progressTimer_;
    QLabel& progressLabel_;
    Hooks hooks_;
};

// Lets folders and JPEG files be dropped onto `window`: `chosen` gets their paths (files with
// other names left out; a drop with nothing to use is refused).
void acceptPhotoDrops(QWidget& window, std::function<void(const QStringList& paths)> chosen);

}  // namespace app
