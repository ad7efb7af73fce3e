#include "model/catalogue/intamin/IntaminTies.h"

#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

using vx3d::Vector3;

namespace {

struct Face {
    Vector3 corners[4];
    bool normalFromCorners;
    Vector3 normal;
};

VX3DRenderObject* compileTie(uint32_t colour, const vx3d::Matrix4& frame, const Face* faces, int count) {
    auto* scene = new VX3DScene;
    auto* material = new VX3DMaterial;
    material->setShinyColour(colour);
    scene->addMaterial(material);
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    for (int i = 0; i < count; ++i) {
        const Face& f = faces[i];
        if (f.normalFromCorners) {
            builder.setNormalFromTriangle(f.corners[0], f.corners[1], f.corners[2]);
        } else {
            builder.setNormal(f.normal);
        }
        builder.addQuad(f.corners[0], f.corners[1], f.corners[2], f.corners[3]);
    }
    VX3DMesh* mesh = builder.createMesh(material);
    scene->addMesh(mesh);
    scene->transformMeshes(frame);
    auto* object = new VX3DRenderObject(true);
    object->build(2, *scene, nullptr, false, 3.4028235e38f);
    material->release();
    mesh->release();
    scene->release();
    return object;
}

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
    return compileTie(colour, frame, faces, 4);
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
    const Face faces[] = {
        {{u1, u2, u3, u4}, false, {0.0f, 1.0f, 0.0f}},
        {{l4, l3, l2, l1}, false, {0.0f, -1.0f, 0.0f}},
        {{u4, l4, l1, u1}, false, {0.0f, 0.0f, -1.0f}},
        {{u2, l2, l3, u3}, false, {0.0f, 0.0f, 1.0f}},
        {{l1, l2, u2, u1}, true, {}},
        {{l3, l4, u4, u3}, true, {}},
    };
    return compileTie(colour, frame, faces, 6);
}
