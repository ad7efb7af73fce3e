/*
 * Turns simple shapes into line segments appended to a caller's list, which is never cleared here,
 * so several calls build up one drawing. Car outlines are expanded into corner arrays and passed
 * to the box function; the wheel and nose outlines are built from closed loops.
 */
#include "model/catalogue/DebugLines.h"

void addBoxOutline(DebugLines& lines, const vx3d::Vector3 (&bottom)[4], const vx3d::Vector3 (&top)[4]) {
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the ring: at i = 3 the edge runs from corner 3 back to corner 0.
        lines.push_back({bottom[i], bottom[(i + 1) % 4]});
    }
    for (int i = 0; i < 4; ++i) {
        lines.push_back({top[i], top[(i + 1) % 4]});
    }
    for (int i = 0; i < 4; ++i) {
        lines.push_back({bottom[i], top[i]});
    }
}

namespace {

// Both quads of a car must use this same corner order, because addBoxOutline joins bottom corner i
// to top corner i.
void quadCorners(const OutlineQuad& quad, vx3d::Vector3 (&corners)[4]) {
    corners[0].set(quad.halfWidth, quad.y, quad.zFront);
    corners[1].set(quad.halfWidth, quad.y, quad.zBack);
    corners[2].set(-quad.halfWidth, quad.y, quad.zBack);
    corners[3].set(-quad.halfWidth, quad.y, quad.zFront);
}

} // namespace

void addCarOutline(DebugLines& lines, const OutlineQuad& bottom, const OutlineQuad& top) {
    vx3d::Vector3 bottomCorners[4];
    vx3d::Vector3 topCorners[4];
    quadCorners(bottom, bottomCorners);
    quadCorners(top, topCorners);
    addBoxOutline(lines, bottomCorners, topCorners);
}

void addLoop(DebugLines& lines, const vx3d::Vector3* points, int count) {
    for (int i = 0; i < count; ++i) {
        // A count of 0 adds nothing, and a count of 1 adds one segment from the point to itself.
        lines.push_back({points[i], points[(i + 1) % count]});
    }
}

void addStrip(DebugLines& lines, const vx3d::Vector3* points, int count) {
    // Gives count - 1 segments, so 0 or 1 points add nothing.
    for (int i = 0; i + 1 < count; ++i) {
        lines.push_back({points[i], points[i + 1]});
    }
}

void addWheelSides(DebugLines& lines, float halfWidth, float yLow, float yHigh, float zFront, float zBack) {
    for (float x : {halfWidth, -halfWidth}) {
        const vx3d::Vector3 corners[4] = {{x, yHigh, zFront}, {x, yHigh, zBack}, {x, yLow, zBack}, {x, yLow, zFront}};
        addLoop(lines, corners, 4);
    }
}

void addWheelTriangles(DebugLines& lines, float halfWidth, float size) {
    for (float x : {halfWidth, -halfWidth}) {
        const vx3d::Vector3 corners[3] = {{x, size, -size}, {x, size, size}, {x, -size, 0.0f}};
        addLoop(lines, corners, 3);
    }
}

void addNoseOutline(DebugLines& lines, const vx3d::Vector3 (&bottom)[5], const vx3d::Vector3 (&top)[5]) {
    addLoop(lines, bottom, 5);
    addLoop(lines, top, 5);
    // Stops before index 4, the nose, which gets no vertical: 5 + 5 + 4 = 14 segments in all.
    for (int i = 0; i < 4; ++i) {
        lines.push_back({bottom[i], top[i]});
    }
}
