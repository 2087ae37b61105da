// SPDX-License-Identifier: GPL-3.0-or-later
// The card pictures read in the background while the window is being built.
#include "view/picture_loading.h"

#include <utility>

namespace view {

PictureLoading::PictureLoading(const QString& progpath, const QString& ownFolder, int neededSide)
    // A thread of its own, so that the window is built meanwhile: loadPictures starts its own
    // threads for the files and waits for them.
    : done_(std::async(std::launch::async, [this, progpath, ownFolder, neededSide] {
          loadPictures(progpath, loaded_, neededSide, {}, ownFolder);
      })) {}

PictureLoading::~PictureLoading() {
    if (done_.valid()) {
        done_.wait();
    }
}

void PictureLoading::finishInto(PictureSet& bilder) {
    done_.wait();
    bilder = std::move(loaded_);
    done_.get();
}

}  // namespace view
