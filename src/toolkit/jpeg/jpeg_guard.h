// SPDX-License-Identifier: GPL-3.0-or-later
// libjpeg's error exit as a jump back into a frame of plain data, shared by reading and writing.
#pragma once

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

namespace toolkit::jpegguard {

// Why a run stopped when libjpeg itself had no complaint: our own limits, or the file.
enum class Refusal { None, TooLarge, TooManyScans, TooMuchMemory, ReadFailed };

struct ErrorState {
    jpeg_error_mgr pub;  // first: libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    Refusal refusal;
};

// Installs the handlers below on err and returns libjpeg's view of it.
jpeg_error_mgr* install(ErrorState& err);

// libjpeg's error_exit: never returns, jumps back to run().
[[noreturn]] void jumpOut(j_common_ptr common);

// Ends the current run with one of our own refusals.
[[noreturn]] void refuse(j_common_ptr common, Refusal why);

// Runs one step of libjpeg work. An error inside it comes back here by longjmp, so the step
// functions and this frame hold nothing with a destructor (setjmp's rule for C++). Returns
// false when the step ended in an error.
bool run(ErrorState& err, void (*step)(void*), void* arg);

}  // namespace toolkit::jpegguard
