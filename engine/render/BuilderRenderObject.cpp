/*
 * Wraps the builder's faces in a throwaway scene so that the ordinary scene build can turn them
 * into a render object. The shiny variant only makes the material and hands it on.
 */
#include "engine/render/BuilderRenderObject.h"

#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

VX3DRenderObject* compileBuilderMesh(const TriMeshCreationObject& builder, VX3DMaterial* material, bool isChild,
                                     bool preferNearArrays, float nearDistance, const vx3d::Matrix4* meshTransform) {
    auto* scene = new VX3DScene;
    scene->addMaterial(material);
    VX3DMesh* mesh = builder.createMesh(material);
    scene->addMesh(mesh);
    mesh->release();
    // The transform works on the scene's meshes, so it has to come after addMesh and before the
    // build.
    if (meshTransform != nullptr) {
        scene->transformMeshes(*meshTransform);
    }
    auto* object = new VX3DRenderObject(isChild);
    object->build(2, *scene, nullptr, preferNearArrays, nearDistance);
    material->release();
    scene->release();
    return object;
}

VX3DRenderObject* compileShinyBuilderMesh(const TriMeshCreationObject& builder, uint32_t colour, bool isChild,
                                          bool preferNearArrays, float nearDistance,
                                          const vx3d::Matrix4* meshTransform) {
    auto* material = new VX3DMaterial;
    material->setShinyColour(colour);
    // compileBuilderMesh releases the new material, so it must not be released again here.
    return compileBuilderMesh(builder, material, isChild, preferNearArrays, nearDistance, meshTransform);
}
