#include "model/catalogue/geometry/PlainRenderObject.h"

#include <cfloat>

#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

VX3DRenderObject* buildPlainRenderObject(uint32_t colour, const vx3d::Matrix4& frame, bool isChild,
                                         const std::function<void(TriMeshCreationObject&)>& addFaces) {
    auto* scene = new VX3DScene;
    auto* material = new VX3DMaterial;
    material->setShinyColour(colour);
    scene->addMaterial(material);
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    addFaces(builder);
    VX3DMesh* mesh = builder.createMesh(material);
    scene->addMesh(mesh);
    scene->transformMeshes(frame);
    auto* object = new VX3DRenderObject(isChild);
    object->build(2, *scene, nullptr, false, FLT_MAX);
    mesh->release();
    material->release();
    scene->release();
    return object;
}
