// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways to scale the rows of a picture of up to 2^23 pixels by area averaging: one for
// any processor, and one written for AVX2 that gives the same pixels in about 60 % of the time.
// area_scaling.cpp picks one; the tests hold them against each other.
#pragma once

#include <QImage>
#include <QRect>

namespace toolkit::scaling {

// The most source pixels either way scales: 255 times as many, plus the rounding, stay below
// 2^31, so every sum fits 32 bits.
constexpr qint64 kMaxSmallPixels = qint64{1} << 23;

// src (32-bit, or 24-bit RGB888; at most kMaxSmallPixels) scaled into area of out (32-bit,
// holding area).
void stretchSmallRows(const QImage& src, QImage& out, const QRect& area);

// Whether stretchSmallRowsAvx2 can scale src into area on this processor: it has AVX2, and each
// source row's weight fits 16 bits, as the rows are summed two at a time in 16-bit products.
bool avx2RowsCanScale(const QImage& src, const QRect& area);
// The same pixels as stretchSmallRows, where avx2RowsCanScale says so.
void stretchSmallRowsAvx2(const QImage& src, QImage& out, const QRect& area);

}  // namespace toolkit::scaling
