// The face motifs: one bold silhouette per pair, each with its own colour and fill.
#pragma once

#include <QColor>
#include <QPainter>

namespace artwork {

// Paints face 1 to 32 onto a 100 x 100 grid.
void paintMotif(QPainter& p, int face);
// The main colour of a face, which also tints its background.
QColor motifColour(int face);

}  // namespace artwork
