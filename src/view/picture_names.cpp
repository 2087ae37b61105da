// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken name of each card picture: the name its file carries, else its number.
#include "view/picture_names.h"

namespace view {

QString spokenPictureName(const PictureNames& names, std::int32_t index) {
    if (index >= 0 && index < game::kPictureCount) {
        const QString own = names[static_cast<std::size_t>(index)].simplified();
        if (!own.isEmpty()) {
            return own;
        }
    }
    return QStringLiteral("Bild %1").arg(index);
}

}  // namespace view
