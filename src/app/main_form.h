// SPDX-License-Identifier: GPL-3.0-or-later
// TMainForm: the main window. It has the game and the player that paces it, the paint surface
// and the menu; its handlers call the player with the options as they stand.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/players.h"
#include "game/game_host.h"
#include "game/memory_game.h"
#include "game/pacing_player.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/form.h"
#include "view/board_announcement.h"
#include "view/board_layout.h"
#include "view/card_pictures.h"
#include "view/keyboard_focus.h"
#include "view/layout_cache.h"
#include "view/picture_loading.h"
#include "view/picture_names.h"
#include "view/picture_set.h"
#include "view/score_font.h"

namespace app {
class OwnPhotos;
}  // namespace app

namespace toolkit {
class AccessibleGrid;
class TFormStorage;
class TMainMenu;
class TMenuItem;
class TPaintBox;
class SettingsStore;
}  // namespace toolkit

class TMainForm : public toolkit::TForm, private game::GameHost {
    Q_OBJECT

public:
    explicit TMainForm(const toolkit::Services& services);
    ~TMainForm() override;

    void FormCreate() override;

    // Components, created with the window; Timer1 is the player's.
    toolkit::TPaintBox* PaintBox1;
    std::unique_ptr<toolkit::TMainMenu> MainMenu1;
    // Declared after the menu: it saves the check marks while it is destroyed.
    std::unique_ptr<toolkit::TFormStorage> FormStorage1;

    toolkit::TMenuItem* Optionen1;
    toolkit::TMenuItem* N8x8Karten1;
    toolkit::TMenuItem* N6x6Karten1;
    toolkit::TMenuItem* N4x4Karten1;
    toolkit::TMenuItem* N1;
    toolkit::TMenuItem* Computergegneraktivieren1;
    toolkit::TMenuItem* N2;
    toolkit::TMenuItem* SehrleichterComputergegner1;
    toolkit::TMenuItem* LeichterComputergegner1;
    toolkit::TMenuItem* MittlererComputergegner1;
    toolkit::TMenuItem* SchwererComputergegner1;
    toolkit::TMenuItem* SehrschwererComputergegner1;
    toolkit::TMenuItem* UnbesiegbarerComputergegner1;
    toolkit::TMenuItem* N3;
    toolkit::TMenuItem* Kartenlangsamwiederumdrehen1;
    toolkit::TMenuItem* BenutzevollenBildschirm1;
    toolkit::TMenuItem* N4;
    toolkit::TMenuItem* Spieler1;
    toolkit::TMenuItem* N5;
    toolkit::TMenuItem* EigeneBilder1;
    toolkit::TMenuItem* MitgelieferteBilder1;
    toolkit::TMenuItem* Allesaufdecken1;
    toolkit::TMenuItem* Hilfe1;
    toolkit::TMenuItem* ber1;

    // The game and its pacing.
    game::MemoryGame& game() { return game_; }
    const game::MemoryGame& game() const { return game_; }
    const game::PacingPlayer& player() const { return player_; }

    // The pictures, their spoken names beside them, and the program's folder.
    view::PictureSet& bilder() { return cardPictures_.set(); }
    view::PictureNames bildnamen;
    QString progpath;

    // Event handlers.
    void PaintBox1Paint();
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    // Arrows, Home and End move the keyboard focus; Space and Return turn its card. False for
    // any other key.
    bool PaintBox1KeyDown(int key, Qt::KeyboardModifiers shift);
    void N8x8Karten1Click();
    void N6x6Karten1Click();
    void N4x4Karten1Click();
    void Kartenlangsamwiederumdrehen1Click();
    void BenutzevollenBildschirm1Click();
    void Spieler1Click();
    void Allesaufdecken1Click();
    void ber1Click();
    void EigeneBilder1Click();
    void MitgelieferteBilder1Click();

    // How a finished game is reported (details: the deal's number, in smaller print); tests
    // replace the message box.
    std::function<void(const QString& title, const QString& text, const QString& details)>
        ShowGameResult;
    // How the dialog "Spieler" asks; tests replace it. nullopt: cancelled.
    std::function<std::optional<app::Players>(const app::Players& now)> AskPlayers;
    // The folder the player chooses for their own photos, empty when they cancel; tests
    // replace the desktop's folder chooser.
    std::function<QString()> ChooseFolder;
    // How the photos a deal passed over are reported; tests replace the message box.
    std::function<void(const QString& title, const QString& text)> ShowPassedOver;

    // The people at the table and their names, as last confirmed.
    const app::Players& players() const { return players_; }
    // The player's own photos: the choice and the current deal's faces (main_form_photos.cpp).
    app::OwnPhotos& ownPhotos() { return *ownPhotos_; }
    // The photos chosen, by the chooser or by a drop: kept, and a new deal made with them.
    void choosePhotos(const QStringList& paths);

    // The card the keyboard focus is on, and whether its frame is shown.
    view::Cell keyboardFocus() const { return keyFocus_; }
    bool keyboardFocusShown() const { return keyFocusShown_; }

    // The layout of the game's state on the paint surface as it is now, the one presses use.
    const view::BoardLayout& boardLayout() { return boardLayout(game_.state()); }

private:
    // Every drawing of the board goes through here: the state into the paint surface's frame,
    // the keyboard focus on it, its description for assistive technology, then the screen.
    void showState(const game::GameState& state);
    // The options as their check marks stand now.
    game::Options options() const;
    // The menu tree, made from its table (main_form_menu.cpp).
    void buildMenu();
    // Starts reading progpath's pictures for the largest card the screens can show.
    void startPictureLoading();
    // The player's photos: set up with the window, and drawn anew for each deal.
    void setUpOwnPhotos();
    void dealPhotos();
    // A face of the deal is ready: its name taken, and a card showing it drawn and heard again.
    void photoReady(int face);
    // The spoken names: the photos' where the deal has them, else the picture set's.
    void nameFaces();
    // The layout of a state on the paint surface as it is now, as painting and presses use it:
    // the one kept from the board last laid out while what it is made from stays the same.
    const view::BoardLayout& boardLayout(const game::GameState& state);
    // The score font for the screen the window is on now.
    const view::ScoreFont& scoreFont();
    // The board as last put on the screen; what is heard is the change from it.
    view::ShownBoard shown_;
    void moveKeyboardFocus(view::Cell cell);
    int keyboardFocusIndex() const;
    // A board-size command: the new size, a new deal, drawn at once.
    void dealBoard(std::int32_t size);
    // The store of the section "Spieler".
    std::unique_ptr<toolkit::SettingsStore> playersStore() const;

    // GameHost
    void repaintNow(const game::GameState& state) override { showState(state); }
    void gameOver(const game::GameResult& result) override;
    // Each deal's faces are drawn from the player's photos, if any are chosen.
    void dealt(const game::GameState& /*state*/) override { dealPhotos(); }

    toolkit::Services services_;
    // Deals and the computer's choices: the program's numbered deals, or one stream.
    std::unique_ptr<services::GameChance> singleStream_;
    services::GameChance& chance_;
    game::MemoryGame game_;
    game::PacingPlayer player_;
    // The pictures and their copies scaled to the cards.
    view::CardPictures cardPictures_;
    // The pictures being read from the moment the window starts being built until FormCreate.
    std::optional<view::PictureLoading> pictureLoading_;
    // The names the picture set's own files give its pictures.
    view::PictureNames setNames_;
    std::unique_ptr<app::OwnPhotos> ownPhotos_;
    std::optional<view::ScoreFont> scoreFont_;
    // The layout last made, so that one shown board is laid out once for its paint, its
    // keyboard frame, its description and the presses on it.
    view::LayoutCache layouts_;
    view::Cell keyFocus_ = view::kFocusStart;
    bool keyFocusShown_ = false;
    std::unique_ptr<toolkit::AccessibleGrid> boardAccess_;
    app::Players players_;
};

// The program's main window; null before it is made.
extern TMainForm* MainForm;
