/*
 * Gives chunk code one non-returning call that throws its exception.
 */
#include "engine/files/FileIOException.h"

namespace vx3d::chunkedfile {

void throwFileIOException(const std::string& text) {
    throw FileIOException(text);
}

} // namespace vx3d::chunkedfile
