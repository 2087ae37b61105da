// SPDX-License-Identifier: GPL-3.0-or-later
// The board's layout kept while what it is made from stays the same: one shown board is laid
// out once for its paint, its keyboard frame, its description and the presses on it.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "view/board_layout.h"
#include "view/score_font.h"
#include "view/score_lines.h"

namespace view {

class LayoutCache {
public:
    // computeBoardLayout's layout of the state on a surface of width x height, made again only
    // when one of its inputs is another than for the layout kept.
    const BoardLayout& layout(std::int32_t width, std::int32_t height, bool fullWindow,
                              const ScoreFont& font, const game::GameState& state,
                              const PlayerNames& names);

private:
    // All that computeBoardLayout reads.
    struct Inputs {
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool fullWindow = false;
        qreal dpi = 0;
        std::int32_t levelsize = 0;
        std::int32_t people = 0;
        std::vector<std::string> scoreTexts;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    std::optional<std::pair<Inputs, BoardLayout>> kept_;
};

}  // namespace view
