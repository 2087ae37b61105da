// The 33 card pictures: the back (0) and the faces (1..32), cut to squares at start-up.
#include "view/picture_set.h"

#include "toolkit/jpeg_image.h"

namespace view {

void loadPictures(const QString& progpath, PictureSet& bilder, const PictureFileObserver& onFile) {
    for (auto& entry : bilder) {
        entry.reset();
    }
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        bilder[i] = std::make_unique<toolkit::TBitmap>();
        const QString fileName = progpath + QStringLiteral("bild%1.jpg").arg(i);
        if (onFile) {
            onFile(fileName);
        }
        // One reader at a time, freed however this step ends.
        toolkit::TJPEGImage jpeg;
        jpeg.LoadFromFile(fileName);
        jpeg.drawCenteredSquareInto(*bilder[i]);
    }
}

}  // namespace view
