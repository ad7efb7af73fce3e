/*
 * Turns a list of quads into one render object, giving the builder a normal before each quad, and
 * makes the reversed twin that lets a thin plate show from behind.
 */
#include "model/catalogue/geometry/TieRenderObject.h"

#include "engine/render/TriMeshCreationObject.h"
#include "model/catalogue/geometry/PlainRenderObject.h"

TieFace reversedTieFace(const TieFace& face) {
    TieFace back;
    for (int i = 0; i < 4; ++i) {
        // Corners 0 and 3 trade places, as do 1 and 2, which flips the winding and any normal
        // taken from the corners.
        back.corners[i] = face.corners[3 - i];
    }
    back.normalFromCorners = face.normalFromCorners;
    back.normal = vx3d::Vector3(-face.normal.x, -face.normal.y, -face.normal.z);
    return back;
}

VX3DRenderObject* buildTieRenderObject(uint32_t colour, const vx3d::Matrix4& frame, const TieFace* faces, int count) {
    // The lambda keeps the pointer, not a copy, so the array must stay alive until the builder has
    // run.
    return buildPlainRenderObject(colour, frame, true, [faces, count](TriMeshCreationObject& builder) {
        for (int i = 0; i < count; ++i) {
            const TieFace& f = faces[i];
            if (f.normalFromCorners) {
                builder.setNormalFromTriangle(f.corners[0], f.corners[1], f.corners[2]);
            } else {
                builder.setNormal(f.normal);
            }
            builder.addQuad(f.corners[0], f.corners[1], f.corners[2], f.corners[3]);
        }
    });
}
