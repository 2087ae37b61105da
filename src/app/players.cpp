// SPDX-License-Identifier: GPL-3.0-or-later
// The people at the table and their names, kept between runs in a settings section of their
// own.
#include "app/players.h"

#include <optional>
#include <string>

#include "toolkit/settings/settings_store.h"

namespace app {
namespace {

// Converts between the players in memory and their settings section. Reading starts from the
// default values and replaces only what the store holds in usable form. Names pass through
// cleanName both on reading and on writing, so a hand-edited entry is held to the same limits as a
// typed one. Seats count from 0 in memory but from 1 in the keys: seat 0 is "Name1".
std::string nameKey(std::size_t seat) {
    return "Name" + std::to_string(seat + 1);
}

}  // namespace

view::PlayerNames Players::shownNames() const {
    view::PlayerNames shown;
    for (const QString& name : names) {
        shown.push_back(name.toStdString());
    }
    return shown;
}

QString cleanName(const QString& name) {
    QString kept;
    for (const QChar c : name) {
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) {
            kept += c;
        }
    }
    // Trimmed twice because the cut can leave a blank at the end: 19 letters, a blank and another
    // word are cut to 20 characters, then trimmed to 19.
    return kept.trimmed().left(kLongestName).trimmed();
}

Players readPlayers(toolkit::SettingsStore& store) {
    Players players;
    if (const std::optional<std::string> count = store.read("Anzahl")) {
        bool isNumber = false;
        const int n = QString::fromStdString(*count).trimmed().toInt(&isNumber);
        if (isNumber && n >= 1 && n <= game::kMaxPeople) {
            players.count = n;
        }
    }
    for (std::size_t seat = 0; seat < players.names.size(); ++seat) {
        if (const std::optional<std::string> name = store.read(nameKey(seat))) {
            players.names[seat] = cleanName(QString::fromStdString(*name));
        }
    }
    return players;
}

bool writePlayers(toolkit::SettingsStore& store, const Players& players) {
    toolkit::SettingsStore::NamedValues values{{"Anzahl", std::to_string(players.count)}};
    // Seats beyond the count are written too, so their names survive a game with fewer people.
    for (std::size_t seat = 0; seat < players.names.size(); ++seat) {
        values.emplace_back(nameKey(seat), cleanName(players.names[seat]).toStdString());
    }
    return store.writeNow(values);
}

}  // namespace app
