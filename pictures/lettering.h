// SPDX-License-Identifier: GPL-3.0-or-later
// A small geometric capital alphabet drawn as strokes, so the logo needs no installed font.
#pragma once

#include <QPainterPath>
#include <QString>

namespace artwork {

// Outline of the text, capitals only (A, D, E, I, L, M, O, R, T, U, V and '-'), with the top of
// the letters at y = 0 and the left edge at x = 0.
QPainterPath lettering(const QString& text, qreal capHeight, qreal stroke, qreal tracking);

}  // namespace artwork
