// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "Spieler": how many people play, and their names.
#pragma once

#include <QDialog>
#include <array>

#include "app/players.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace app {

class PlayersDialog : public QDialog {
    Q_OBJECT

public:
    PlayersDialog(const Players& players, QWidget* parent);

    // The people and names as the dialog shows them now.
    Players players() const;

    QSpinBox* Anzahl;
    std::array<QLabel*, game::kMaxPeople> NameLabels{};
    std::array<QLineEdit*, game::kMaxPeople> Names{};

private:
    // One person is "Sie", as the score column says; several have their seats' names.
    void showSeats(int count);

    QString firstName_;  // the first seat's name while one person shows "Sie"
};

}  // namespace app
