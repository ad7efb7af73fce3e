/*
 * Makes a fatal JPEG library error store its text and longjmp to the caller's setjmp point, and
 * silences the library's other messages.
 */
#include "engine/image/JpegErrorManager.h"

namespace vx3d {
namespace {

void ignoreMessage(j_common_ptr /*info*/) {}

} // namespace

jpeg_error_mgr* installJpegErrorManager(JpegErrorManager& manager) {
    // The defaults go in first, because jpeg_std_error fills in every handler and would overwrite
    // the two set below.
    jpeg_std_error(&manager.base);
    manager.base.error_exit = jpegErrorExit;
    manager.base.output_message = ignoreMessage;
    manager.message[0] = '\0';
    return &manager.base;
}

void jpegErrorExit(j_common_ptr info) {
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

} // namespace vx3d
