#pragma once
#include <cstddef>

#include "converter/VXoutputStream.h"
#include "converter/Vector3d.h"
#include "model/file/ChunkLayouts.h"

namespace rct2vx {

// One spline vertex (60 bytes): position, the control points before and after it, roll in
// radians and three flags.
struct VXvertex {
    static constexpr size_t kLength = trackchunks::kVertexRecordSize;
    void write(VXoutputStream& out) const;

    Vector3d position;
    Vector3d inHandle;
    Vector3d outHandle;
    double roll = 0.0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
};

} // namespace rct2vx
