#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

// Small in-memory models for the track renderers' tests.
namespace scene_fixtures {

// A mesh of the name holding a fan of triangles (0, i, i + 1) over the corners, normals +z,
// the material on every triangle (may be null). The caller owns the one reference.
inline VX3DMesh* makeFanMesh(const std::string& name, std::initializer_list<vx3d::Vector3> corners,
                             VX3DMaterial* material = nullptr) {
    auto* mesh = new VX3DMesh;
    mesh->setName(name);
    mesh->setVertexCount(static_cast<int>(corners.size()), false);
    int i = 0;
    for (const vx3d::Vector3& corner : corners) {
        VX3DMesh::Vertex& v = mesh->vertices[static_cast<size_t>(i++)];
        v.position = corner;
        v.normal = vx3d::Vector3(0.0f, 0.0f, 1.0f);
    }
    const int triangles = static_cast<int>(corners.size()) - 2;
    mesh->firstFaceGroup.setTriangleCount(triangles, false);
    for (int t = 0; t < triangles; ++t) {
        VX3DMesh::Triangle& triangle = mesh->firstFaceGroup.triangles[static_cast<size_t>(t)];
        triangle.indices[0] = 0;
        triangle.indices[1] = static_cast<uint32_t>(t + 1);
        triangle.indices[2] = static_cast<uint32_t>(t + 2);
        triangle.setMaterial(material);
    }
    return mesh;
}

// Adds the mesh to the scene with a node of its own placed by one position key; returns the
// node (the scene holds it). Gives the caller's mesh reference to the scene.
inline VX3DMeshNode* addPlacedMesh(VX3DScene& scene, VX3DMesh* mesh, const vx3d::Vector3& position) {
    scene.addMesh(mesh);
    auto* node = new VX3DMeshNode(mesh);
    node->setPositionKeyCount(1);
    node->positionKeys[0].x = position.x;
    node->positionKeys[0].y = position.y;
    node->positionKeys[0].z = position.z;
    scene.addMeshNode(node);
    node->release();
    mesh->release();
    return node;
}

} // namespace scene_fixtures
