// SPDX-License-Identifier: GPL-3.0-or-later
// The people at the table and their names, kept between runs in a settings section of their
// own ("Spieler").
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "game/game_state.h"
#include "view/score_lines.h"

namespace toolkit {
class SettingsStore;
}

namespace app {

inline constexpr int kLongestName = 20;  // keeps the score column beside an 8 x 8 board

struct Players {
    std::int32_t count = 1;
    // Each seat's name as given; empty until renamed ("Spieler <seat>").
    std::array<QString, game::kMaxPeople> names{};

    // The names as the view shows them.
    view::PlayerNames shownNames() const;
};

// A name as it is kept: no control characters, no blanks around it, at most kLongestName
// characters.
QString cleanName(const QString& name);

// What the section holds; a damaged or missing value keeps its designed value (one person,
// names unset).
Players readPlayers(toolkit::SettingsStore& store);
// Writes the section in one save; false when the store could not be written.
bool writePlayers(toolkit::SettingsStore& store, const Players& players);

}  // namespace app
