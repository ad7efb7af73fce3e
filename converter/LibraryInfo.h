#pragma once
#include <cstdint>

namespace rct2vx {

inline constexpr int32_t kLibraryVersion = 0x01020000; // 1.2.0.0
inline constexpr const char* kLibraryInfoText = "RCT2VX DLL version 1.2.0.0";

// The credits paragraph of every converted track's description: three lines.
inline constexpr const char* kCreditsParagraph =
    "Converted by the Tarvelon Coasters track design converter.\r\n"
    "Piece geometry, vocabulary and conversion rules by the Tarvelon Coasters developers.\r\n"
    "Check the converted track in the editor before riding it.";

} // namespace rct2vx
