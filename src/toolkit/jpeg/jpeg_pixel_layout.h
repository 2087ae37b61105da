// SPDX-License-Identifier: GPL-3.0-or-later
// The libjpeg colour space whose bytes are QImage::Format_RGB32's, so decoding needs no copy.
#pragma once

#include <QtGlobal>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

namespace toolkit {

// Format_RGB32 is 0xffRRGGBB in native order; libjpeg-turbo sets the fourth byte to 0xff.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
inline constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_BGRX;
#else
inline constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_XRGB;
#endif

}  // namespace toolkit
