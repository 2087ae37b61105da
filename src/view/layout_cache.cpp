// SPDX-License-Identifier: GPL-3.0-or-later
// The board's layout kept while what it is made from stays the same.
#include "view/layout_cache.h"

#include "view/board_painter.h"

namespace view {

// Collects the values the layout is made from and computes it anew only when they differ from the
// kept ones. The reference returned points into the cache, so a later call that recomputes
// invalidates what it showed.
const BoardLayout& LayoutCache::layout(std::int32_t width, std::int32_t height, bool fullWindow,
                                       const ScoreFont& font, const game::GameState& state,
                                       const PlayerNames& names) {
    std::vector<std::string> scoreTexts;
    for (ScoreLine& line : scoreLines(state, names)) {
        scoreTexts.push_back(std::move(line.text));
    }
    Inputs inputs{.width = width,
                  .height = height,
                  .fullWindow = fullWindow,
                  .dpi = font.dpi(),
                  .levelsize = state.levelsize,
                  .people = state.people,
                  .scoreTexts = std::move(scoreTexts)};
    // A state change that leaves the board size, people and score texts alike reuses the layout.
    if (!kept_ || kept_->first != inputs) {
        const BoardLayout made = computeBoardLayout(width, height, state, fullWindow, font, names);
        kept_.emplace(std::move(inputs), made);
    }
    return kept_->second;
}

}  // namespace view
