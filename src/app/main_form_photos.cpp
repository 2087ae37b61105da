// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's pictures: the program's own read at start-up, and the player's photos,
// chosen in the menu or dropped on the window, drawn anew for each deal.
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>

#include "app/main_form.h"
#include "app/own_photos.h"
#include "services/game_chance.h"
#include "services/random_source.h"
#include "toolkit/forms/accessible_grid.h"
#include "toolkit/forms/menu.h"
#include "toolkit/settings/settings_store.h"
#include "view/board_description.h"

void TMainForm::startPictureLoading() {
    pictureLoading_.emplace(progpath, services_.userDataFolder,
                            view::largestCardPicture(services_.screens));
}

void TMainForm::setUpOwnPhotos() {
    // The progress sits in the menu bar's corner, so the board keeps its size while it shows.
    auto* progress = new QLabel(MainMenu1->menuBar());
    progress->setObjectName(QStringLiteral("BilderFortschritt"));
    MainMenu1->menuBar()->setCornerWidget(progress, Qt::TopRightCorner);
    ownPhotos_ = std::make_unique<app::OwnPhotos>(
        services_.settings ? services_.settings("TMainForm")
                           : toolkit::makeUserSettingsStore("TMainForm"),
        view::largestCardPicture(services_.screens), services_.clock, *progress,
        app::OwnPhotos::Hooks{.faceReady = [this](int face) { photoReady(face); },
                              .passedOver =
                                  [this](const QString& message) {
                                      ShowPassedOver(toolkit::Application
                                                         ? toolkit::Application->Title
                                                         : windowTitle(),
                                                     message);
                                  }});
    cardPictures_.showPhotos(&ownPhotos_->photos());
    // A drop is no input the clock's hold keeps back: one during a move would deal in its middle.
    app::acceptPhotoDrops(*this, [this](const QStringList& paths) {
        if (!services_.clock.holding()) {
            choosePhotos(paths);
        }
    });

    ChooseFolder = [this] {
        const QStringList& chosen = ownPhotos_->choice();
        const QString start =
            !chosen.isEmpty() && QFileInfo(chosen.front()).isDir()
                ? chosen.front()
                : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Eigene Bilder"), start);
    };
    // Not modal: the message comes whenever the last face is ready, also during a move.
    ShowPassedOver = [this](const QString& title, const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
}

void TMainForm::EigeneBilder1Click() {
    const QString folder = ChooseFolder();
    if (!folder.isEmpty()) {
        choosePhotos({folder});
    }
}

void TMainForm::MitgelieferteBilder1Click() {
    choosePhotos({});
}

void TMainForm::choosePhotos(const QStringList& paths) {
    ownPhotos_->choose(paths);
    dealBoard(game_.state().levelsize);
}

void TMainForm::dealPhotos() {
    const std::int32_t size = game_.state().levelsize;
    // A stream of the deal's own, so that its number replays the faces too and the board and
    // the computer's choices stay as the number gives them.
    services::SeededRandom faces;
    faces.seed(services::dealStreamSeed(game_.state().dealNumber, services::DealStream::Faces));
    ownPhotos_->deal(size * size / 2, faces);
    nameFaces();
}

void TMainForm::nameFaces() {
    const view::DealPhotos& photos = ownPhotos_->photos();
    for (std::size_t i = 0; i < bildnamen.size(); ++i) {
        const int face = static_cast<int>(i);
        bildnamen[i] = photos.hasPhoto(face) ? photos.name(face) : setNames_[i];
    }
}

void TMainForm::photoReady(int face) {
    nameFaces();
    // A card turned before its picture was ready shows it now, and is heard again by it.
    const game::GameState& state = shown_.state;
    QStringList heard;
    for (int x = 0; x < state.levelsize; ++x) {
        for (int y = 0; y < state.levelsize; ++y) {
            const auto cx = static_cast<std::size_t>(x);
            const auto cy = static_cast<std::size_t>(y);
            if (state.level[cx][cy] == face && state.aufdeck[cx][cy] != 0) {
                heard << view::cardName(state, bildnamen, {x, y}) + QLatin1Char('.');
            }
        }
    }
    if (!heard.isEmpty()) {
        showState(state);
        boardAccess_->announce(heard.join(QLatin1Char(' ')));
    }
}
