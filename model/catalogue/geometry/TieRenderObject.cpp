#include "model/catalogue/geometry/TieRenderObject.h"

#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

TieFace reversedTieFace(const TieFace& face) {
    TieFace back;
    for (int i = 0; i < 4; ++i) {
        back.corners[i] = face.corners[3 - i];
    }
    back.normalFromCorners = face.normalFromCorners;
    back.normal = vx3d::Vector3(-face.normal.x, -face.normal.y, -face.normal.z);
    return back;
}

VX3DRenderObject* buildTieRenderObject(uint32_t colour, const vx3d::Matrix4& frame, const TieFace* faces, int count) {
    auto* scene = new VX3DScene;
    auto* material = new VX3DMaterial;
    material->setShinyColour(colour);
    scene->addMaterial(material);
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    for (int i = 0; i < count; ++i) {
        const TieFace& f = faces[i];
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
