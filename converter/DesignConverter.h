#pragma once
#include <cstddef>
#include <memory>

#include "converter/RCTcoaster.h"

namespace rct2vx {

// The bytes of a converted track file.
struct ConvertedTrack {
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
};

// Lays the pieces of a read, arranged and validated design out in space and writes them as a
// track file: one spline vertex and one segment per piece, a station vertex and segment, runs
// of identical straight pieces merged, extra vertices for vertical loops and watersplashes.
// Answers 0 with the track in out, or a negative result code with its message in the error
// text and nothing in out.
int convertDesign(const RCTcoaster& coaster, ConvertedTrack& out);

} // namespace rct2vx
