// SPDX-License-Identifier: GPL-3.0-or-later
// The score column: a line per player with the pairs taken, the one whose turn it is marked.
#include "view/score_lines.h"

#include "view/board_layout.h"

namespace view {

std::string personName(const game::GameState& state, const PlayerNames& names, std::int32_t i) {
    if (state.people == 1) {
        return "Sie";
    }
    // A seat past the end of names falls through like an empty name, so names may be shorter than
    // the table; i = 0 then gives "Spieler 1".
    const auto seat = static_cast<std::size_t>(i);
    if (seat < names.size() && !names[seat].empty()) {
        return names[seat];
    }
    return "Spieler " + std::to_string(i + 1);
}

std::vector<ScoreLine> scoreLines(const game::GameState& state, const PlayerNames& names) {
    // Alone, the person's pairs come from anzaufgedeckt; with several, personPairs gives them per
    // seat. Leaving out atTurn keeps its default, false.
    if (state.people == 1) {
        return {{playerScoreText(state.anzaufgedeckt)},
                {computerScoreText(state.anzaufgedecktcompi)}};
    }
    std::vector<ScoreLine> lines;
    for (std::int32_t i = 0; i < state.people; ++i) {
        lines.push_back({"Aufgedecke Paare " + personName(state, names, i) + ":" +
                             std::to_string(game::personPairs(state, i)),
                         state.turn == i});
    }
    // The computer's line must stay last, so that line i belongs to person i.
    lines.push_back(
        {computerScoreText(state.anzaufgedecktcompi), state.turn == game::kComputerTurn});
    return lines;
}

bool marksTurn(const game::GameState& state) {
    return state.people > 1;
}

}  // namespace view
