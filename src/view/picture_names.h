// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken name of each card picture: the name its file carries, else its number.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "game/game_state.h"

namespace view {

// Entry p names the face of pair p (entry 0 the back); an empty entry has no name of its own.
// Filled beside the picture set, from each picture file's comment where it has one.
using PictureNames = std::array<QString, game::kPictureCount>;

// The name of picture `index`: its own name, else "Bild <index>".
QString spokenPictureName(const PictureNames& names, std::int32_t index);

}  // namespace view
