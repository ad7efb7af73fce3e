/*
 * Builds a round post between two points as one mesh with five levels of detail. The end frames
 * come from computeBeamTransform, cut normals are turned into those frames, and addProfileTube
 * writes each level into the builder's current face list before the whole is welded and compiled
 * into a render object. The square-cut variant takes the same path with both offset flags off.
 */
#include "model/catalogue/geometry/ConnectorGeometry.h"

#include "engine/math/Matrix4.h"
#include "engine/render/BuilderRenderObject.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/geometry/ProfileTube.h"
#include "model/support/BeamGeometry.h"

namespace {

// The offset, given in world axes, in the frame's own axes.
vx3d::Vector3 intoFrame(const vx3d::Matrix4& frame, const vx3d::Vector3& offset) {
    // A cut normal is a direction, so the frame's rotation matters and its position does not;
    // invertRigid suits frames without scale.
    vx3d::Matrix4 inverse = frame;
    inverse.invertRigid();
    return inverse.transformVector(offset);
}

} // namespace

VX3DRenderObject* buildConnectorGeometry(uint32_t colour, const vx3d::Vector3& a, const vx3d::Vector3& b, float radius,
                                         bool capStart, bool capEnd, bool offsetStart,
                                         const vx3d::Vector3& startOffset, bool offsetEnd,
                                         const vx3d::Vector3& endOffset, float roll) {
    vx3d::Matrix4 startFrame;
    vx3d::Matrix4 endFrame;
    float length = 0.0f;
    computeBeamTransform(a, b, roll, &startFrame, &endFrame, nullptr, &length);
    const vx3d::Vector3 localStart = offsetStart ? intoFrame(startFrame, startOffset) : startOffset;
    const vx3d::Vector3 localEnd = offsetEnd ? intoFrame(endFrame, endOffset) : endOffset;

    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    // Five levels of detail, 7 sides nearest; each coarser one takes over 20 m further out.
    for (int sides = 7; sides >= 3; --sides) {
        addProfileTube(builder, sides, startFrame, endFrame, radius, capStart, capEnd, offsetStart, localStart,
                       offsetEnd, localEnd);
        if (sides > 3) {
            // For a 10 m post the levels end at 25, 45, 65 and 85 m. The 3-sided level gets no
            // limit here and opens no list after it, so it stays the last one and no empty sixth
            // list is left behind.
            builder.currentFaces().maxDistance = length / 2.0f + 20.0f * static_cast<float>(8 - sides);
            builder.newFaceList();
        }
    }
    builder.weldVertices();
    return compileShinyBuilderMesh(builder, colour, false, true, 42.0f);
}

VX3DRenderObject* createConnectorRenderObject(uint32_t colour, const vx3d::Vector3& a, const vx3d::Vector3& b,
                                              float radius, bool capStart, bool capEnd, float roll) {
    const vx3d::Vector3 none;
    return buildConnectorGeometry(colour, a, b, radius, capStart, capEnd, false, none, false, none, roll);
}
