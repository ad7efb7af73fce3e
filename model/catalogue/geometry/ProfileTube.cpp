#include "model/catalogue/geometry/ProfileTube.h"

#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/TriMeshFaceList.h"

namespace {

// The ring order of a cap strip: 0, 1, n - 1, 2, n - 2, ...; mirrored 0, n - 1, 1, n - 2, ...
int capOrder(int i, int n, bool mirrored) {
    const int zigZag = i == 0 ? 0 : (i % 2 == 1 ? i / 2 + 1 : n - i / 2);
    return mirrored ? (n - zigZag) % n : zigZag;
}

} // namespace

void addProfileTube(TriMeshCreationObject& builder, int sides, const vx3d::Matrix4& startFrame,
                    const vx3d::Matrix4& endFrame, float radius, bool capStart, bool capEnd, bool offsetStart,
                    const vx3d::Vector3& startOffset, bool offsetEnd, const vx3d::Vector3& endOffset) {
    if (sides < 3) {
        return;
    }
    const int n = sides;
    const auto ring = [&](const vx3d::Matrix4& frame, bool onPlane, const vx3d::Vector3& planeNormal, int flags) {
        builder.addRing(frame, 0.0f, radius, 0.0f, 0.0f, flags | (onPlane ? TriMeshCreationObject::kRingOntoPlane : 0),
                        n, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, planeNormal);
    };
    ring(startFrame, offsetStart, startOffset, 0);
    ring(endFrame, offsetEnd, endOffset, 0);
    builder.connectRings(n, 0);

    // A cap is its ring again with one flat normal: the counter-clockwise start ring faces
    // back out of the tube's start, the end ring's normal is flipped to face out of its end.
    const auto cap = [&](const vx3d::Matrix4& frame, bool onPlane, const vx3d::Vector3& planeNormal, bool end) {
        const int first = static_cast<int>(builder.vertices.size());
        ring(frame, onPlane, planeNormal,
             TriMeshCreationObject::kRingFlatNormals | (end ? TriMeshCreationObject::kRingFlipNormals : 0));
        TriMeshFaceList& faces = builder.currentFaces();
        faces.begin(TriMeshFaceList::kTriangleStrip);
        for (int i = 0; i < n; ++i) {
            faces.addIndex(static_cast<uint32_t>(first + capOrder(i, n, end)));
        }
        faces.end();
    };
    if (capStart) {
        cap(startFrame, offsetStart, startOffset, false);
    }
    if (capEnd) {
        cap(endFrame, offsetEnd, endOffset, true);
    }
}
