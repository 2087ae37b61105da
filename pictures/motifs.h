// SPDX-License-Identifier: GPL-3.0-or-later
// The face motifs: one bold silhouette per pair, each with its own colour and fill.
#pragma once

#include <QColor>
#include <QPainter>
#include <QString>

namespace artwork {

// Paints face 1 to 32 onto a 100 x 100 grid.
void paintMotif(QPainter& p, int face);
// The main colour of a face, which also tints its background.
QColor motifColour(int face);
// The motif's German name, as a player would call it ("Saturn").
QString motifName(int face);

}  // namespace artwork
