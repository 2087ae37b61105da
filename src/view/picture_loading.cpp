// SPDX-License-Identifier: GPL-3.0-or-later
// The card pictures read in the background while the window is being built.
#include "view/picture_loading.h"

#include <utility>

namespace view {

PictureLoading::PictureLoading(const QString& progpath, const QString& ownFolder, int neededSide)
    // A thread of its own: loadPictures spreads the files over Qt's thread pool and waits for
    // them, which a task in that pool would do on one of its few threads.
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
