#pragma once
#include <vector>

#include "engine/math/Vector3.h"

// Editor aids of the catalogue (rail points, car and gear outlines) as line segments in the
// object's own frame; the editor's views draw them with that frame current.
struct DebugLine {
    vx3d::Vector3 from;
    vx3d::Vector3 to;
};

using DebugLines = std::vector<DebugLine>;

// The twelve edges of a box given by its bottom quad b0..b3 and top quad t0..t3.
void addBoxOutline(DebugLines& lines, const vx3d::Vector3 (&bottom)[4], const vx3d::Vector3 (&top)[4]);
