// TMainForm: the main window. It carries the game (its fields and the pause timer Timer1 are the
// window's own), the paint surface and the menu.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "game/game_host.h"
#include "game/memory_game.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/form.h"
#include "view/board_announcement.h"
#include "view/card_pictures.h"
#include "view/keyboard_focus.h"
#include "view/picture_loading.h"
#include "view/picture_names.h"
#include "view/picture_set.h"

namespace toolkit {
class AccessibleGrid;
class TFormStorage;
class TMainMenu;
class TMenuItem;
class TPaintBox;
}  // namespace toolkit

class TMainForm : public toolkit::TForm, private game::GameHost, public game::MemoryGame {
    Q_OBJECT

public:
    explicit TMainForm(const toolkit::Services& services);
    ~TMainForm() override;

    void FormCreate() override;

    // Components, created with the window.
    toolkit::TPaintBox* PaintBox1;
    // Timer1 comes with the game.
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
    toolkit::TMenuItem* Allesaufdecken1;
    toolkit::TMenuItem* Hilfe1;
    toolkit::TMenuItem* ber1;

private:
    // The pictures and their copies scaled to the cards; declared before `bilder`, which names
    // its picture set.
    view::CardPictures cardPictures_;
    // The pictures being read from the moment the window starts being built until FormCreate.
    std::optional<view::PictureLoading> pictureLoading_;

public:
    view::PictureSet& bilder = cardPictures_.set();
    // The pictures' spoken names, beside the pictures.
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
    void SehrleichterComputergegner1Click();
    void LeichterComputergegner1Click();
    void MittlererComputergegner1Click();
    void SchwererComputergegner1Click();
    void SehrschwererComputergegner1Click();
    void UnbesiegbarerComputergegner1Click();
    void Kartenlangsamwiederumdrehen1Click();
    void BenutzevollenBildschirm1Click();
    void Allesaufdecken1Click();
    void ber1Click();

    // How a finished game is reported; tests replace the message box.
    std::function<void(const QString& title, const QString& text)> ShowGameResult;

    // The card the keyboard focus is on, and whether its frame is shown.
    view::Cell keyboardFocus() const { return keyFocus_; }
    bool keyboardFocusShown() const { return keyFocusShown_; }

private:
    // The menu tree, made from its table (main_form_menu.cpp).
    void buildMenu();
    // Puts `state` on the screen with the keyboard focus, described for assistive technology.
    void showBoard(const game::GameState& state);
    // Draws the keyboard focus into a finished board picture and describes the board as it
    // now shows for assistive technology.
    void finishBoardFrame(QImage& frame, const game::GameState& state);
    // Starts reading progpath's pictures for the largest card the screens can show.
    void startPictureLoading();
    // The board's layout on the paint surface as it is now, as painting and presses use it.
    view::BoardLayout boardLayout() const { return boardLayoutOf(*this); }
    view::BoardLayout boardLayoutOf(const game::GameState& state) const;
    // The board as last put on the screen by a move of the game; what is heard is the change
    // from it.
    view::ShownBoard shown_;
    void moveKeyboardFocus(view::Cell cell);
    int keyboardFocusIndex() const;
    view::Cell keyFocus_ = view::kFocusStart;
    bool keyFocusShown_ = false;
    std::unique_ptr<toolkit::AccessibleGrid> boardAccess_;
    // A board-size command: the new size, a new deal, drawn at once.
    void dealBoard(std::int32_t size);

    // GameHost
    void repaintNow() override { PaintBox1Paint(); }
    bool opponentOn() const override;
    bool slowTurnBack() const override;
    void gameOver(const game::GameResult& result) override;

    toolkit::Services services_;
};

// The program's main window; null before it is made.
extern TMainForm* MainForm;
