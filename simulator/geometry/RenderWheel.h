#pragma once
#include "engine/util/IntArray.h"

class VX3DVertexArray;

// A textured wheel: a tread and two flat side discs of `sides` vertices each, in one never
// shared vertex array (positions, normals, one set of texture coordinates) with 16-bit
// indices. The wheel turns about its own z axis, placed by a yaw about y and then a tilt about
// x; it is drawn at the current matrix with the caller's texture bound. Complete after
// construction.
class RenderWheel {
public:
    // 3 to 16383 sides (16-bit indices over 4 * sides vertices); any other count builds an
    // empty wheel that draws nothing. Angles in radians, lengths in metres.
    RenderWheel(int sideCount, float radius, float width, float tiltAngle, float yawAngle, float uOffset,
                float vOffset, float uScale, float vScale);
    virtual ~RenderWheel();
    RenderWheel(const RenderWheel&) = delete;
    RenderWheel& operator=(const RenderWheel&) = delete;

    void draw() const;

    VX3DVertexArray* vertexArray = nullptr;  // one reference, owned
    vx3d::ShortArray indices;                // tread strip (2n + 2), then each side (n each)
    int sides = 0;
};
