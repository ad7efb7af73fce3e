/*
 * Builds the mesh of a straight round tube between two points as a VX3DRenderObject holding one
 * face list per level of detail. createProfileMesh turns the two points into end frames and a
 * length, moves the cut normals into those frames, and adds the same tube five times with fewer
 * sides each time. createTubeBetweenPoints is the same path with both cuts switched off.
 */
#include "simulator/track/ProfileMesh.h"

#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/geometry/ProfileTube.h"
#include "model/support/BeamGeometry.h"

namespace {

constexpr int kLevelSides[] = {7, 6, 5, 4, 3};
constexpr int kRenderObjectFlags = 2;
constexpr float kNearArrayDistance = 42.0f;

// The world-space normal in the frame's own axes: the transpose of its rotation applied.
vx3d::Vector3 intoFrame(const vx3d::Matrix4& frame, const vx3d::Vector3& n) {
    // Each component is the dot product of n with one axis of the frame. The translation in
    // elements 12 to 14 is left out because a normal is a direction.
    return vx3d::Vector3(frame[0] * n.x + frame[1] * n.y + frame[2] * n.z, frame[4] * n.x + frame[5] * n.y + frame[6] * n.z,
                         frame[8] * n.x + frame[9] * n.y + frame[10] * n.z);
}

} // namespace

VX3DRenderObject* createProfileMesh(uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to, float radius,
                                    bool capStart, bool capEnd, bool cutStart, const vx3d::Vector3& startCutNormal,
                                    bool cutEnd, const vx3d::Vector3& endCutNormal) {
    vx3d::Matrix4 startFrame;
    vx3d::Matrix4 endFrame;
    float length = 0.0f;
    computeBeamTransform(from, to, 0.0f, &startFrame, &endFrame, nullptr, &length);
    // Each normal uses its own end's frame, and an end without a cut passes a default vector
    // beside its false flag.
    const vx3d::Vector3 startCut = cutStart ? intoFrame(startFrame, startCutNormal) : vx3d::Vector3();
    const vx3d::Vector3 endCut = cutEnd ? intoFrame(endFrame, endCutNormal) : vx3d::Vector3();

    auto* scene = new VX3DScene;
    auto* material = new VX3DMaterial;
    material->setShinyColour(colour);
    scene->addMaterial(material);
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    for (size_t level = 0; level < std::size(kLevelSides); ++level) {
        addProfileTube(builder, kLevelSides[level], startFrame, endFrame, radius, capStart, capEnd, cutStart, startCut,
                       cutEnd, endCut);
        if (level + 1 < std::size(kLevelSides)) {
            // The limit goes on the current list before newFaceList opens the next. A 10 m tube
            // switches at 25, 45, 65 and 85 m; the three-sided list gets no limit here.
            builder.currentFaces().maxDistance = length * 0.5f + 20.0f * static_cast<float>(level + 1);
            builder.newFaceList();
        }
    }
    builder.weldVertices();
    VX3DMesh* mesh = builder.createMesh(material);
    scene->addMesh(mesh);
    mesh->release();

    auto* object = new VX3DRenderObject(false);
    object->build(kRenderObjectFlags, *scene, nullptr, true, kNearArrayDistance);
    // The local references to material and scene are held until build has read them.
    material->release();
    scene->release();
    return object;
}

VX3DRenderObject* createTubeBetweenPoints(uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to,
                                          float radius, bool capStart, bool capEnd) {
    const vx3d::Vector3 none;
    return createProfileMesh(colour, from, to, radius, capStart, capEnd, false, none, false, none);
}
