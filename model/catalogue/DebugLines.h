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

// One horizontal quad of a car outline: corners (+halfWidth, zFront), (+halfWidth, zBack),
// (-halfWidth, zBack), (-halfWidth, zFront) at height y.
struct OutlineQuad {
    float halfWidth;
    float y;
    float zFront;
    float zBack;
};

// A car outline whose bottom and top quads are level.
void addCarOutline(DebugLines& lines, const OutlineQuad& bottom, const OutlineQuad& top);

// A closed loop through the points.
void addLoop(DebugLines& lines, const vx3d::Vector3* points, int count);
// An open line strip through the points.
void addStrip(DebugLines& lines, const vx3d::Vector3* points, int count);

// A gear's two wheel sides: in the planes x = +halfWidth and x = -halfWidth, each the loop
// (yHigh, zFront), (yHigh, zBack), (yLow, zBack), (yLow, zFront) in (y, z).
void addWheelSides(DebugLines& lines, float halfWidth, float yLow, float yHigh, float zFront, float zBack);
// A gear drawn as two triangles in the planes x = +halfWidth and x = -halfWidth, each
// (size, -size), (size, size), (-size, 0) in (y, z).
void addWheelTriangles(DebugLines& lines, float halfWidth, float size);
// A car with a pointed nose: the bottom loop and the top loop of five corners each (four box
// corners and the nose) and the four verticals between the box corners.
void addNoseOutline(DebugLines& lines, const vx3d::Vector3 (&bottom)[5], const vx3d::Vector3 (&top)[5]);
