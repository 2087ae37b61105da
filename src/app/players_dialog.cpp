// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "Spieler": how many people play, and their names.
#include "app/players_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

// Lets the user set the number of people and a name for each seat. Every seat gets its row at
// once, and showSeats hides those beyond the current count, so text typed there is kept while the
// count changes. With one person the first field shows a fixed "Sie", while firstName_ holds the
// real name until more people play. players() puts that name back and cleans all of them; nothing
// is stored here.
PlayersDialog::PlayersDialog(const Players& players, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Spieler"));
    setWindowTitle(QStringLiteral("Spieler"));
    auto* form = new QFormLayout;

    Anzahl = new QSpinBox(this);
    Anzahl->setRange(1, game::kMaxPeople);
    Anzahl->setValue(players.count);
    auto* countLabel = new QLabel(QStringLiteral("&Anzahl der Personen:"), this);
    countLabel->setBuddy(Anzahl);
    Anzahl->setAccessibleName(QStringLiteral("Anzahl der Personen"));
    form->addRow(countLabel, Anzahl);

    for (std::size_t seat = 0; seat < Names.size(); ++seat) {
        const QString title = QStringLiteral("Spieler %1").arg(seat + 1);
        Names[seat] = new QLineEdit(players.names[seat], this);
        Names[seat]->setMaxLength(kLongestName);
        Names[seat]->setPlaceholderText(title);
        Names[seat]->setAccessibleName(QStringLiteral("Name von %1").arg(title));
        NameLabels[seat] = new QLabel(QStringLiteral("Spieler &%1:").arg(seat + 1), this);
        NameLabels[seat]->setBuddy(Names[seat]);
        form->addRow(NameLabels[seat], Names[seat]);
    }
    firstName_ = players.names[0];

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(Anzahl, &QSpinBox::valueChanged, this, &PlayersDialog::showSeats);
    // The spin box got its value before the signal was connected, so the first layout needs this
    // direct call.
    showSeats(players.count);
    Anzahl->setFocus();
}

void PlayersDialog::showSeats(int count) {
    QLineEdit* first = Names[0];
    const bool alone = count == 1;
    // The read-only flag doubles as the record of whether "Sie" is showing. Without this check a
    // second call with count 1 would save "Sie" as the name.
    if (alone && !first->isReadOnly()) {
        firstName_ = first->text();
        first->setText(QStringLiteral("Sie"));
    } else if (!alone && first->isReadOnly()) {
        first->setText(firstName_);
    }
    // Must follow the branches above, which still need the old state.
    first->setReadOnly(alone);
    for (std::size_t seat = 0; seat < Names.size(); ++seat) {
        // A count of 2 shows seats 0 and 1.
        const bool shown = static_cast<int>(seat) < count;
        Names[seat]->setVisible(shown);
        NameLabels[seat]->setVisible(shown);
    }
    adjustSize();
}

Players PlayersDialog::players() const {
    Players chosen;
    chosen.count = Anzahl->value();
    // Hidden seats are read as well, so lowering the count does not lose their names.
    for (std::size_t seat = 0; seat < Names.size(); ++seat) {
        chosen.names[seat] = cleanName(Names[seat]->text());
    }
    if (chosen.count == 1) {
        chosen.names[0] = cleanName(firstName_);  // "Sie" is not a name kept for later
    }
    return chosen;
}

}  // namespace app
