// SPDX-License-Identifier: GPL-3.0-or-later
// libjpeg's error exit as a jump back into a frame of plain data, shared by reading and writing.
#include "toolkit/jpeg/jpeg_guard.h"

namespace toolkit::jpegguard {

namespace {

// Warnings (damaged data that libjpeg gets past) are counted by libjpeg, never printed.
void keepQuiet(j_common_ptr common, int msg_level) {
    if (msg_level < 0) {
        common->err->num_warnings++;
    }
}

void discardMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* install(ErrorState& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = &jumpOut;
    err.pub.emit_message = &keepQuiet;
    err.pub.output_message = &discardMessage;
    err.refusal = Refusal::None;
    return &err.pub;
}

void jumpOut(j_common_ptr common) {
    std::longjmp(reinterpret_cast<ErrorState*>(common->err)->jump, 1);
}

void refuse(j_common_ptr common, Refusal why) {
    reinterpret_cast<ErrorState*>(common->err)->refusal = why;
    jumpOut(common);
}

bool run(ErrorState& err, void (*step)(void*), void* arg) {
    if (setjmp(err.jump) != 0) {
        return false;
    }
    step(arg);
    return true;
}

}  // namespace toolkit::jpegguard
