/*
 * Builds the Intamin cross-ties as lists of four-cornered faces in the connector's frame and
 * passes them to buildTieRenderObject. Scale widens x only, so height and depth stay the same at
 * any width.
 */
#include "model/catalogue/intamin/IntaminTies.h"

#include "model/catalogue/geometry/TieRenderObject.h"

using vx3d::Vector3;

namespace {

using Face = TieFace;

// Half the width is 0.42 x scale: 0.42 at scale 1, about 0.55 at 1.3123. No face is listed at
// either x end, which leaves the bar open there.
VX3DRenderObject* buildBarTie(uint32_t colour, const vx3d::Matrix4& frame, float scale, float halfDepth) {
    const float x = 0.42f * scale, y = 0.03f, z = halfDepth;
    const Vector3 t1(-x, y, -z), t2(-x, y, z), t3(x, y, z), t4(x, y, -z);
    const Vector3 b1(-x, -y, -z), b2(-x, -y, z), b3(x, -y, z), b4(x, -y, -z);
    const Face faces[] = {
        {{t1, t2, t3, t4}, false, {0.0f, 1.0f, 0.0f}},
        {{b4, b3, b2, b1}, false, {0.0f, -1.0f, 0.0f}},
        {{t2, b2, b3, t3}, false, {0.0f, 0.0f, 1.0f}},
        {{t4, b4, b1, t1}, false, {0.0f, 0.0f, -1.0f}},
    };
    return buildTieRenderObject(colour, frame, faces, 4);
}

} // namespace

VX3DRenderObject* buildIntaminWideTie(uint32_t colour, const vx3d::Matrix4& frame, float scale) {
    return buildBarTie(colour, frame, scale, 0.24f);
}

VX3DRenderObject* buildIntaminNarrowTie(uint32_t colour, const vx3d::Matrix4& frame, float scale) {
    return buildBarTie(colour, frame, scale, 0.14f);
}

VX3DRenderObject* buildIntaminTrapezoidTie(uint32_t colour, const vx3d::Matrix4& frame, float scale) {
    const float lower = 0.32f * scale, upper = 0.4f * scale;
    const Vector3 l1(-lower, -0.28f, -0.1f), l2(-lower, -0.28f, 0.1f), l3(lower, -0.28f, 0.1f), l4(lower, -0.28f, -0.1f);
    const Vector3 u1(-upper, -0.06f, -0.1f), u2(-upper, -0.06f, 0.1f), u3(upper, -0.06f, 0.1f), u4(upper, -0.06f, -0.1f);
    // The last two faces slope outward by 0.08 x scale over a height of 0.22, so their normals
    // change with scale. They set the flag and leave the normal empty instead of giving a fixed
    // axis.
    const Face faces[] = {
        {{u1, u2, u3, u4}, false, {0.0f, 1.0f, 0.0f}},
        {{l4, l3, l2, l1}, false, {0.0f, -1.0f, 0.0f}},
        {{u4, l4, l1, u1}, false, {0.0f, 0.0f, -1.0f}},
        {{u2, l2, l3, u3}, false, {0.0f, 0.0f, 1.0f}},
        {{l1, l2, u2, u1}, true, {}},
        {{l3, l4, u4, u3}, true, {}},
    };
    // The count must equal the number of entries in faces.
    return buildTieRenderObject(colour, frame, faces, 6);
}
