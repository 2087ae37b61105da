// SPDX-License-Identifier: GPL-3.0-or-later
// TMainForm: the main window. It has the game and the player that paces it, the paint surface
// and the menu; its handlers call the player with the options as they stand.
#include "app/main_form.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <utility>

#include "app/about_box.h"
#include "app/game_result_text.h"
#include "app/own_photos.h"
#include "app/players_dialog.h"
#include "toolkit/errors.h"
#include "toolkit/forms/accessible_grid.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/menu_keyboard.h"
#include "toolkit/forms/paint_box.h"
#include "toolkit/settings/form_storage.h"
#include "toolkit/settings/settings_store.h"
#include "view/board_description.h"
#include "view/board_painter.h"
#include "view/focus_frame.h"
#include "view/table_colour.h"

TMainForm* MainForm = nullptr;

namespace {

constexpr QSize kDesignedSurface(754, 578);
// The smallest surface a stored placement opens: an 8 x 8 board of 16-pixel cards beside the
// score column.
constexpr QSize kSmallestSurface(380, 8 * (16 + 5) + 15);

// Keys with Ctrl, Alt or Meta are left to shortcuts and the menu.
bool plainKey(Qt::KeyboardModifiers shift) {
    return !(shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

std::optional<view::FocusMove> focusMoveOf(int key) {
    switch (key) {
        case Qt::Key_Left:
            return view::FocusMove::Left;
        case Qt::Key_Right:
            return view::FocusMove::Right;
        case Qt::Key_Up:
            return view::FocusMove::Up;
        case Qt::Key_Down:
            return view::FocusMove::Down;
        case Qt::Key_Home:
            return view::FocusMove::First;
        case Qt::Key_End:
            return view::FocusMove::Last;
        default:
            return std::nullopt;
    }
}

bool turnsCard(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

namespace {

// The program hands its numbered deals; a test's scripted draws serve deals and choices alike.
services::GameChance& chanceOf(const toolkit::Services& services,
                               std::unique_ptr<services::GameChance>& single) {
    if (services.chance) {
        return *services.chance;
    }
    single = std::make_unique<services::SingleStream>(services.random);
    return *single;
}

}  // namespace

TMainForm::TMainForm(const toolkit::Services& services)
    : services_(services),
      chance_(chanceOf(services, singleStream_)),
      game_(chance_),
      player_(game_, static_cast<game::GameHost&>(*this), services.clock) {
    player_.optionsNow = [this] { return options(); };
    MainForm = this;
    progpath = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    if (!progpath.endsWith(QLatin1Char('/'))) {
        progpath += QLatin1Char('/');
    }
    startPictureLoading();
    setObjectName(QStringLiteral("MainForm"));
    SetCaption(QStringLiteral("VEL-TOR Duomira 1.0"));
    SetColor(view::clGreen);
    QFont font = this->font();
    font.setPixelSize(11);  // 8 points at 96 pixels per inch
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PaintBox1 = new toolkit::TPaintBox(this, services.clock);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->SetDesignSize(kDesignedSurface);
    // Each event of the paint box goes straight to its handler.
    PaintBox1->OnPaint = std::bind_front(&TMainForm::PaintBox1Paint, this);
    PaintBox1->OnMouseDown = std::bind_front(&TMainForm::PaintBox1MouseDown, this);
    PaintBox1->OnKeyDown = std::bind_front(&TMainForm::PaintBox1KeyDown, this);
    PaintBox1->OnEnter = [this] { boardAccess_->setFocusCell(keyboardFocusIndex(), true); };
    layout->addWidget(PaintBox1);
    PaintBox1->setFocus();
    boardAccess_ = std::make_unique<toolkit::AccessibleGrid>(
        *PaintBox1, QStringLiteral("Spielfeld"), services.accessibilityEvents);

    MainMenu1 = std::make_unique<toolkit::TMainMenu>(this);
    layout->setMenuBar(MainMenu1->menuBar());
    // The menu bar belongs to the desktop's look, not to the green table.
    QPalette desktop = QApplication::palette(MainMenu1->menuBar());
    desktop.setResolveMask(~QPalette::ResolveMask(0));  // every role its own, none inherited
    MainMenu1->menuBar()->setPalette(desktop);
    MainMenu1->menuBar()->setAutoFillBackground(true);
    buildMenu();
    toolkit::enableMenuKeyboard(*MainMenu1->menuBar());
    setUpOwnPhotos();

    // The designed size is the layout's: the paint surface's with the menu bar above it.
    resize(sizeHint());

    FormStorage1 = std::make_unique<toolkit::TFormStorage>(
        this,
        std::vector<toolkit::StoredProp>{
            {"Kartenlangsamwiederumdrehen1.Checked",
             [this] { return Kartenlangsamwiederumdrehen1->Checked(); },
             [this](bool on) { Kartenlangsamwiederumdrehen1->SetChecked(on); }},
            {"BenutzevollenBildschirm1.Checked",
             [this] { return BenutzevollenBildschirm1->Checked(); },
             [this](bool on) { BenutzevollenBildschirm1->SetChecked(on); }}},
        services.settings ? services.settings("TMainForm")
                          : toolkit::makeUserSettingsStore("TMainForm"));
    FormStorage1->setSmallestRestoredSize(kSmallestSurface + (sizeHint() - kDesignedSurface));
    // The designed state; the stored settings replace it before the window is first shown.
    setWindowState(Qt::WindowMaximized);

    ShowGameResult = [this](const QString& title, const QString& text, const QString& details) {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
        box.setInformativeText(details);
        box.exec();
    };
    AskPlayers = [this](const app::Players& now) -> std::optional<app::Players> {
        app::PlayersDialog dialog(now, this);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.players();
    };
}

TMainForm::~TMainForm() {
    cardPictures_.showPhotos(nullptr);  // the photos go before the cards
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

void TMainForm::FormCreate() {
    game_.setLevelsize(8);
    game_.setStrength(5);
    chance_.Randomize();
    players_ = app::readPlayers(*playersStore());
    game_.setPeople(players_.count);
    player_.deal();
    // The pictures read before a failure keep their names too.
    const auto nameThePictures = qScopeGuard([this] {
        for (std::size_t i = 0; i < bilder().size(); ++i) {
            setNames_[i] = bilder()[i] ? view::pictureName(*bilder()[i]) : QString();
        }
        nameFaces();
    });
    if (!pictureLoading_) {  // created again: read afresh
        startPictureLoading();
    }
    const auto loaded = qScopeGuard([this] { pictureLoading_.reset(); });
    pictureLoading_->finishInto(bilder());
}

void TMainForm::PaintBox1Paint() {
    showState(game_.state());
}

void TMainForm::showState(const game::GameState& state) {
    const view::ScoreFont& font = scoreFont();
    const view::BoardLayout& layout = boardLayout(state);
    // Into the paint surface's own frame, at the ratio of the screen it is on now.
    const view::PlayerNames names = players_.shownNames();
    view::paintBoard(PaintBox1->Frame(), PaintBox1->Width(), PaintBox1->Height(),
                     PaintBox1->DevicePixelRatio(), state, layout, cardPictures_, font.font(),
                     names);
    if (keyFocusShown_) {
        view::paintFocusFrame(PaintBox1->Frame().image(), layout, keyFocus_);
    }
    // What the screen shows is what a reader hears, also when it asks later.
    boardAccess_->describe([this, shown = state, layout, font, names] {
        return view::describeBoard(shown, layout, bildnamen, font, names);
    });
    PaintBox1->Present();
    // What is heard is the change from the board shown before, told the moment it is shown.
    const view::ShownBoard now{state, options().opponentOn};
    boardAccess_->announce(
        view::announceChange(shown_, now, bildnamen, names).join(QLatin1Char(' ')));
    shown_ = now;
}

void TMainForm::PaintBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (!game_.acceptsTurns()) {
        return;  // the press is dropped, not kept for later
    }
    const view::BoardLayout layout = boardLayout();
    if (std::exchange(keyFocusShown_, false)) {
        PaintBox1Paint();  // the mouse is in use again: the keyboard's frame goes
    }
    for (const view::Cell cell : view::hitCells(layout, X, Y)) {
        moveKeyboardFocus(cell);  // the keys go on from the card last pressed
        player_.turnCard(cell.x, cell.y, options());
    }
}

bool TMainForm::PaintBox1KeyDown(int key, Qt::KeyboardModifiers shift) {
    const std::optional<view::FocusMove> move = focusMoveOf(key);
    if (!plainKey(shift) || (!move && !turnsCard(key))) {
        return false;
    }
    const game::GameState& state = game_.state();
    if (!game_.acceptsTurns() && !move) {
        return true;  // dropped, as a press would be
    }
    const bool frameWasShown = std::exchange(keyFocusShown_, true);
    if (move) {
        moveKeyboardFocus(view::moveFocus(state.level, state.levelsize, keyFocus_, *move));
        if (!game_.acceptsTurns()) {
            // The pause after a miss: the frame moves over the board as it was last shown.
            showState(shown_.state);
        } else {
            PaintBox1Paint();
        }
        return true;
    }
    if (!frameWasShown) {
        PaintBox1Paint();
    }
    player_.turnCard(keyFocus_.x, keyFocus_.y, options());
    return true;
}

void TMainForm::moveKeyboardFocus(view::Cell cell) {
    keyFocus_ = cell;
    boardAccess_->setFocusCell(keyboardFocusIndex());
}

int TMainForm::keyboardFocusIndex() const {
    return keyFocus_.y * game_.state().levelsize + keyFocus_.x;
}

const view::BoardLayout& TMainForm::boardLayout(const game::GameState& state) {
    return layouts_.layout(PaintBox1->Width(), PaintBox1->Height(),
                           BenutzevollenBildschirm1->Checked(), scoreFont(), state,
                           players_.shownNames());
}

const view::ScoreFont& TMainForm::scoreFont() {
    // The screen the window is on: moved to another, or its resolution changed, the font is
    // made afresh for it.
    const QScreen* screen = PaintBox1->screen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
    if (!scoreFont_ || scoreFont_->dpi() != dpi) {
        scoreFont_.emplace(dpi);
    }
    return *scoreFont_;
}

void TMainForm::dealBoard(std::int32_t size) {
    game_.setLevelsize(size);
    player_.deal();
    moveKeyboardFocus(view::kFocusStart);
    PaintBox1Paint();
}

void TMainForm::N8x8Karten1Click() {
    dealBoard(8);
}
void TMainForm::N6x6Karten1Click() {
    dealBoard(6);
}
void TMainForm::N4x4Karten1Click() {
    dealBoard(4);
}

void TMainForm::Kartenlangsamwiederumdrehen1Click() {
    Kartenlangsamwiederumdrehen1->SetChecked(!Kartenlangsamwiederumdrehen1->Checked());
    FormStorage1->storeSettings();
}

void TMainForm::BenutzevollenBildschirm1Click() {
    BenutzevollenBildschirm1->SetChecked(!BenutzevollenBildschirm1->Checked());
    FormStorage1->storeSettings();
    PaintBox1Paint();
}

void TMainForm::Spieler1Click() {
    const std::optional<app::Players> chosen = AskPlayers(players_);
    if (!chosen) {
        return;
    }
    players_ = *chosen;
    // Another table: a new game of the same size, the first person's turn.
    game_.setPeople(players_.count);
    dealBoard(game_.state().levelsize);
    if (!app::writePlayers(*playersStore(), players_)) {
        // The table is set for this run all the same; the error box says what was not kept.
        throw toolkit::Exception("Die Spieler konnten nicht gespeichert werden.");
    }
}

std::unique_ptr<toolkit::SettingsStore> TMainForm::playersStore() const {
    return services_.settings ? services_.settings("Spieler")
                              : toolkit::makeUserSettingsStore("Spieler");
}

void TMainForm::Allesaufdecken1Click() {
    player_.showAllFaces();
}

void TMainForm::ber1Click() {
    AboutBox->ShowModal();
}

game::Options TMainForm::options() const {
    return {.opponentOn = Computergegneraktivieren1->Checked(),
            .slowTurnBack = Kartenlangsamwiederumdrehen1->Checked()};
}

void TMainForm::gameOver(const game::GameResult& result) {
    ShowGameResult(app::resultCaption(), app::resultMessage(result, players_.shownNames()),
                   app::resultDetails(result));
    moveKeyboardFocus(view::kFocusStart);  // a new board is dealt next
}
