// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own pictures: card back and faces, the maker's logo, the globe glyph, the icon.
#pragma once

#include <QImage>
#include <QString>

namespace artwork {

inline constexpr int kFaceCount = 32;
inline constexpr int kCardSide = 480;
inline constexpr int kLogoWidth = 306;
inline constexpr int kLogoHeight = 322;

// Index 0 is the card back, 1 to 32 the faces, in the order of the picture files.
QImage drawCard(int index, int side = kCardSide);
// What card picture `index` shows, in German: "Rückseite" for the back, else the motif's name.
// The picture files carry it as their comment.
QString cardName(int index);

// The maker's emblem for the Info dialog.
QImage drawLogo();

// Two 16 x 16 globes side by side: normal, then disabled.
QImage drawGlobeGlyph();

// The application icon, the same drawing as duomira.svg.
QImage drawIcon(int size);

}  // namespace artwork
