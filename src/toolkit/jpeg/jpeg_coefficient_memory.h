// SPDX-License-Identifier: GPL-3.0-or-later
// The coefficient arrays of multi-scan JPEG pictures, in memory kept from one picture to the next.
#pragma once

#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

namespace toolkit::jpegmemory {

struct CoefficientArray;

// A decompressor's coefficient arrays: libjpeg's memory manager gives them fresh pages for
// every picture, which the kernel faults in and clears, and libjpeg clears again; a progressive
// photo of 18 megapixels spends most of a reduced decode on that. Here all of a picture's
// arrays share one block, taken from the block the previous decode gave back when it is large
// enough (photos of one camera all need the same size).
//
// Plain data with no destructor: it lives in the decoder's state, which libjpeg's error exit
// jumps over.
struct CoefficientMemory {
    CoefficientArray* arrays;  // requested for the current picture, in libjpeg's image pool
    void* block;               // held by this decompressor
    std::size_t blockSize;
    void (*realizeOthers)(j_common_ptr);  // libjpeg's own, for its sample arrays
};

// Takes over the coefficient arrays of c, whose client_data it uses. memory starts empty.
void install(j_decompress_ptr c, CoefficientMemory& memory);
// Before libjpeg starts a picture again after jpeg_abort_decompress: the arrays it requested
// are gone with its image pool, the block stays.
void forgetArrays(CoefficientMemory& memory);
// After a decode, failed or not: the block goes back to be kept for the next picture.
void giveBack(CoefficientMemory& memory);
// Frees the block kept for the next picture, when no more pictures are to come for a while.
void releaseKept();

}  // namespace toolkit::jpegmemory
