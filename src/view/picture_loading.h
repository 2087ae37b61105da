// SPDX-License-Identifier: GPL-3.0-or-later
// The card pictures read in the background while the window is being built.
#pragma once

#include <QString>
#include <future>

#include "view/picture_set.h"

namespace view {

// Reads the pictures as loadPictures does, on threads of its own from the moment it is made, so
// that building the window's menus and fonts and reading the files overlap. The window takes the
// pictures where it needs them, and the reading's failure with them.
class PictureLoading {
public:
    PictureLoading(const QString& progpath, const QString& ownFolder, int neededSide);
    ~PictureLoading();
    PictureLoading(const PictureLoading&) = delete;
    PictureLoading& operator=(const PictureLoading&) = delete;

    // Waits for the reading to end and moves its pictures into bilder: all of them, or those
    // before the first file that failed, whose toolkit::Exception is then thrown here. Once only.
    void finishInto(PictureSet& bilder);

private:
    PictureSet loaded_;
    std::future<void> done_;
};

}  // namespace view
