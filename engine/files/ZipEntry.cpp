/*
 * Compares package names, byte by byte when case is ignored.
 */
#include "engine/files/ZipEntry.h"

namespace vx3d {
namespace {

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool packageNamesEqual(const std::string& a, const std::string& b, int openMode) {
    if (openMode != 0) {
        return a == b;
    }
    // Folding replaces one byte by one byte, so names of different length cannot match.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace vx3d
