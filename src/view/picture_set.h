// The 33 card pictures: the back (0) and the faces (1..32), cut to squares at start-up.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "game/game_state.h"
#include "toolkit/bitmap.h"

namespace view {

// Entry 0 is the card back, entry p the face of pair p; nullptr means no picture.
using PictureSet = std::array<std::unique_ptr<toolkit::TBitmap>, game::kPictureCount>;

// Told the full name of each picture file just before it is read.
using PictureFileObserver = std::function<void(const QString& fileName)>;

// Reads progpath + "bild<i>.jpg" for i = 0..32 in order, each cut to the square of its middle.
// progpath ends in the directory separator. The first file that cannot be read or decoded
// ends the loading with its toolkit::Exception: its entry is left an empty bitmap (a white
// square when the damage showed only while decoding), the later entries nullptr, and no later
// file is touched.
void loadPictures(const QString& progpath, PictureSet& bilder,
                  const PictureFileObserver& onFile = {});

}  // namespace view
