#include "model/catalogue/intamin/IntaminConnectors.h"

#include <limits>

#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

using vx3d::Vector3;

namespace {

// One quad whose normal faces the side from which its corners run counter-clockwise.
void addFace(TriMeshCreationObject& builder, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    builder.setNormalFromTriangle(a, b, c);
    builder.addQuad(a, b, c, d);
}

// Compiles the builder's faces in a shiny colour, moved by matrix, into a sealed render object.
VX3DRenderObject* compile(const TriMeshCreationObject& builder, uint32_t colour, const vx3d::Matrix4& matrix) {
    auto* material = new VX3DMaterial;
    material->setShinyColour(colour);
    VX3DMesh* mesh = builder.createMesh(material);
    auto* scene = new VX3DScene;
    scene->addMaterial(material);
    scene->addMesh(mesh);
    scene->transformMeshes(matrix);
    auto* object = new VX3DRenderObject(true);
    object->build(2, *scene, nullptr, false, std::numeric_limits<float>::max());
    mesh->release();
    material->release();
    scene->release();
    return object;
}

TriMeshCreationObject positionNormalBuilder() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return TriMeshCreationObject(format);
}

} // namespace

VX3DRenderObject* buildIntaminThreeTubeConnector(uint32_t colour, const vx3d::Matrix4& matrix) {
    constexpr float x = 0.42f, y = 0.03f, z = 0.14f;
    TriMeshCreationObject builder = positionNormalBuilder();
    addFace(builder, {-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z});      // top
    addFace(builder, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z});  // bottom
    addFace(builder, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z});      // +z side
    addFace(builder, {x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z});  // -z side
    return compile(builder, colour, matrix);
}

VX3DRenderObject* buildIntaminTwoTubeConnector(uint32_t colour, const vx3d::Matrix4& matrix) {
    constexpr float top = -0.06f, bottom = -0.28f, topX = 0.4f, bottomX = 0.32f, z = 0.1f;
    TriMeshCreationObject builder = positionNormalBuilder();
    const Vector3 topFrontLeft{-topX, top, z}, topFrontRight{topX, top, z};
    const Vector3 topBackLeft{-topX, top, -z}, topBackRight{topX, top, -z};
    const Vector3 bottomFrontLeft{-bottomX, bottom, z}, bottomFrontRight{bottomX, bottom, z};
    const Vector3 bottomBackLeft{-bottomX, bottom, -z}, bottomBackRight{bottomX, bottom, -z};
    addFace(builder, topFrontLeft, topFrontRight, topBackRight, topBackLeft);              // top
    addFace(builder, bottomBackLeft, bottomBackRight, bottomFrontRight, bottomFrontLeft);  // bottom
    addFace(builder, bottomFrontLeft, bottomFrontRight, topFrontRight, topFrontLeft);      // +z side
    addFace(builder, bottomBackRight, bottomBackLeft, topBackLeft, topBackRight);          // -z side
    addFace(builder, bottomFrontRight, bottomBackRight, topBackRight, topFrontRight);      // slanted +x end
    addFace(builder, bottomBackLeft, bottomFrontLeft, topFrontLeft, topBackLeft);          // slanted -x end
    return compile(builder, colour, matrix);
}
