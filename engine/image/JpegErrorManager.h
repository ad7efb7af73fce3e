#pragma once
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace vx3d {

// The JPEG library's standard error manager with a fatal-error handler that keeps the
// library's formatted message and jumps back to the glue call that started the library
// (setjmp on `jump`). C++ exceptions must not cross the library's C frames, so the glue turns
// the jump into a failure result and the caller raises JPEGFatalErrorException from there.
// Warnings about damaged data are not printed: a damaged file ends in an error or decodes.
struct JpegErrorManager {
    jpeg_error_mgr base;  // first member: the library hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Sets up manager as the standard error manager with jpegErrorExit; returns what the library
// object's err field takes.
jpeg_error_mgr* installJpegErrorManager(JpegErrorManager& manager);

// The fatal-error handler: formats the message into the manager and jumps to its setjmp.
[[noreturn]] void jpegErrorExit(j_common_ptr info);

} // namespace vx3d
