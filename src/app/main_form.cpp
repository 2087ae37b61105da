// TMainForm: the main window. It carries the game (its fields and the pause timer Timer1 are the
// window's own), the paint surface and the menu.
#include "app/main_form.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <utility>

#include "app/about_box.h"
#include "app/game_result_text.h"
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

constexpr int kDesignWidth = 754;
constexpr int kDesignHeight = 578;
// The smallest window a stored placement opens: an 8 x 8 board of 16-pixel cards beside the
// score column, below the menu bar.
constexpr int kSmallestBoardWidth = 380;
constexpr int kSmallestBoardHeight = 8 * (16 + 5) + 15;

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

TMainForm::TMainForm(const toolkit::Services& services)
    : game::MemoryGame(static_cast<game::GameHost&>(*this), services.clock, services.random),
      services_(services) {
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
    // Each event of the paint box goes straight to its handler.
    PaintBox1->OnPaint = std::bind_front(&TMainForm::PaintBox1Paint, this);
    PaintBox1->OnMouseDown = std::bind_front(&TMainForm::PaintBox1MouseDown, this);
    PaintBox1->OnKeyDown = std::bind_front(&TMainForm::PaintBox1KeyDown, this);
    PaintBox1->OnEnter = [this] { boardAccess_->setFocusCell(keyboardFocusIndex(), true); };
    layout->addWidget(PaintBox1);
    PaintBox1->setFocus();
    boardAccess_ =
        std::make_unique<toolkit::AccessibleGrid>(*PaintBox1, QStringLiteral("Spielfeld"));

    MainMenu1 = std::make_unique<toolkit::TMainMenu>(this);
    layout->setMenuBar(MainMenu1->menuBar());
    // The menu bar belongs to the desktop's look, not to the green table.
    QPalette desktop = QApplication::palette(MainMenu1->menuBar());
    desktop.setResolveMask(~QPalette::ResolveMask(0));  // every role its own, none inherited
    MainMenu1->menuBar()->setPalette(desktop);
    MainMenu1->menuBar()->setAutoFillBackground(true);
    buildMenu();
    toolkit::enableMenuKeyboard(*MainMenu1->menuBar());

    // The paint surface is designed at 754 x 578; the menu bar comes on top.
    resize(kDesignWidth, kDesignHeight + MainMenu1->menuBar()->sizeHint().height());

    FormStorage1 = std::make_unique<toolkit::TFormStorage>(
        this,
        std::vector<toolkit::StoredProp>{
            {"Kartenlangsamwiederumdrehen1.Checked",
             [this] { return Kartenlangsamwiederumdrehen1->Checked(); },
             [this](bool on) { Kartenlangsamwiederumdrehen1->SetChecked(on); }},
            {"BenutzevollenBildschirm1.Checked",
             [this] { return BenutzevollenBildschirm1->Checked(); },
             [this](bool on) { BenutzevollenBildschirm1->SetChecked(on); }}},
        toolkit::makeUserSettingsStore("TMainForm"));
    FormStorage1->setSmallestRestoredSize(QSize(
        kSmallestBoardWidth, kSmallestBoardHeight + MainMenu1->menuBar()->sizeHint().height()));
    // The designed state; the stored settings replace it before the window is first shown.
    setWindowState(Qt::WindowMaximized);

    ShowGameResult = [this](const QString& title, const QString& text) {
        QMessageBox::information(this, title, text);
    };
}

TMainForm::~TMainForm() {
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

void TMainForm::FormCreate() {
    levelsize = 8;
    anzkenne = 5;
    services_.random.Randomize();
    createlevel();
    // The pictures read before a failure keep their names too.
    const auto nameThePictures = qScopeGuard([this] {
        for (std::size_t i = 0; i < bilder.size(); ++i) {
            bildnamen[i] = bilder[i] ? view::pictureName(*bilder[i]) : QString();
        }
    });
    if (!pictureLoading_) {  // created again: read afresh
        startPictureLoading();
    }
    const auto loaded = qScopeGuard([this] { pictureLoading_.reset(); });
    pictureLoading_->finishInto(bilder);
}

void TMainForm::PaintBox1Paint() {
    showBoard(*this);
    const view::ShownBoard now{*this, opponentOn()};
    boardAccess_->announce(view::announceChange(shown_, now, bildnamen).join(QLatin1Char(' ')));
    shown_ = now;
}

void TMainForm::showBoard(const game::GameState& state) {
    // Into the paint surface's own frame, at the ratio of the screen it is on now.
    view::paintBoard(PaintBox1->Frame(), PaintBox1->Width(), PaintBox1->Height(),
                     PaintBox1->DevicePixelRatio(), state, cardPictures_,
                     BenutzevollenBildschirm1->Checked());
    finishBoardFrame(PaintBox1->Frame().image(), state);
    PaintBox1->Present();
}

void TMainForm::PaintBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (nextmakecompi) {
        return;  // the press is dropped, not kept for later
    }
    const view::BoardLayout layout = boardLayout();
    if (std::exchange(keyFocusShown_, false)) {
        PaintBox1Paint();  // the mouse is in use again: the keyboard's frame goes
    }
    for (const view::Cell cell : view::hitCells(layout, X, Y)) {
        moveKeyboardFocus(cell);  // the keys go on from the card last pressed
        turnCard(cell.x, cell.y);
    }
}

bool TMainForm::PaintBox1KeyDown(int key, Qt::KeyboardModifiers shift) {
    const std::optional<view::FocusMove> move = focusMoveOf(key);
    if (!plainKey(shift) || (!move && !turnsCard(key))) {
        return false;
    }
    if (nextmakecompi && !move) {
        return true;  // dropped, as a press would be
    }
    const bool frameWasShown = std::exchange(keyFocusShown_, true);
    if (move) {
        moveKeyboardFocus(view::moveFocus(level, levelsize, keyFocus_, *move));
        if (nextmakecompi) {
            // The pause after a miss: the frame moves over the cards as they are still shown,
            // while the state has already turned them back.
            showBoard(shown_.state);
        } else {
            PaintBox1Paint();
        }
        return true;
    }
    if (!frameWasShown) {
        PaintBox1Paint();
    }
    turnCard(keyFocus_.x, keyFocus_.y);
    return true;
}

void TMainForm::moveKeyboardFocus(view::Cell cell) {
    keyFocus_ = cell;
    boardAccess_->setFocusCell(keyboardFocusIndex());
}

int TMainForm::keyboardFocusIndex() const {
    return keyFocus_.y * levelsize + keyFocus_.x;
}

void TMainForm::startPictureLoading() {
    pictureLoading_.emplace(progpath, view::largestCardPictureOnScreens());
}

view::BoardLayout TMainForm::boardLayoutOf(const game::GameState& state) const {
    return view::computeBoardLayout(PaintBox1->Width(), PaintBox1->Height(), state,
                                    BenutzevollenBildschirm1->Checked());
}

void TMainForm::finishBoardFrame(QImage& frame, const game::GameState& state) {
    if (keyFocusShown_) {
        view::paintFocusFrame(frame, boardLayoutOf(state), keyFocus_);
    }
    boardAccess_->describe(
        [this, state] { return view::describeBoard(state, boardLayoutOf(state), bildnamen); });
}

void TMainForm::dealBoard(std::int32_t size) {
    levelsize = size;
    createlevel();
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

void TMainForm::SehrleichterComputergegner1Click() {
    anzkenne = 1;
}
void TMainForm::LeichterComputergegner1Click() {
    anzkenne = 3;
}
void TMainForm::MittlererComputergegner1Click() {
    anzkenne = 5;
}
void TMainForm::SchwererComputergegner1Click() {
    anzkenne = 7;
}
void TMainForm::SehrschwererComputergegner1Click() {
    anzkenne = 10;
}
void TMainForm::UnbesiegbarerComputergegner1Click() {
    anzkenne = 15;
}

void TMainForm::Kartenlangsamwiederumdrehen1Click() {
    Kartenlangsamwiederumdrehen1->SetChecked(!Kartenlangsamwiederumdrehen1->Checked());
}

void TMainForm::BenutzevollenBildschirm1Click() {
    BenutzevollenBildschirm1->SetChecked(!BenutzevollenBildschirm1->Checked());
    PaintBox1Paint();
}

void TMainForm::Allesaufdecken1Click() {
    showAllFaces();
}

void TMainForm::ber1Click() {
    AboutBox->ShowModal();
}

bool TMainForm::opponentOn() const {
    return Computergegneraktivieren1->Checked();
}

bool TMainForm::slowTurnBack() const {
    return Kartenlangsamwiederumdrehen1->Checked();
}

void TMainForm::gameOver(const game::GameResult& result) {
    ShowGameResult(app::resultCaption(), app::resultMessage(result));
    moveKeyboardFocus(view::kFocusStart);  // a new board is dealt next
}
