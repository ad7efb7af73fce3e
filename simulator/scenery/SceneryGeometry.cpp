/*
 * Builds quads turned toward a given side and hands finished meshes over to a scene.
 */
#include "simulator/scenery/SceneryGeometry.h"

#include "engine/render/TriMeshCreationObject.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

using vx3d::Vector3;

void addFacingQuad(TriMeshCreationObject& mesh, const QuadCorner (&corners)[4], const Vector3& facing) {
    Vector3 normal = facing;
    normal.normalize();
    Vector3 turn;
    vx3d::crossProduct(Vector3::difference(corners[1].position, corners[0].position),
                       Vector3::difference(corners[2].position, corners[0].position), turn);
    // The cross product of two edges from corner 0 shows which way the corners turn; if it points
    // against facing, they are added as 3, 2, 1, 0, each keeping its own texture coordinates.
    const bool reversed = turn.x * normal.x + turn.y * normal.y + turn.z * normal.z < 0.0f;
    mesh.setNormal(normal);
    // Taken before the corners are added, so the triangles index the new vertices in a mesh that
    // already has some.
    const int first = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        const QuadCorner& corner = corners[reversed ? 3 - i : i];
        mesh.setTexCoord(corner.u, corner.v);
        mesh.addVertexAt(corner.position);
    }
    const auto a = static_cast<uint32_t>(first);
    mesh.currentFaces().addTriangle(a, a + 1, a + 2);
    mesh.currentFaces().addTriangle(a, a + 2, a + 3);
}

void addMeshWithOwnNode(VX3DScene& scene, VX3DMesh* mesh) {
    scene.addMesh(mesh);
    auto* node = new VX3DMeshNode(mesh);
    scene.addMeshNode(node);
    // The creation references are dropped only after both adds.
    node->release();
    mesh->release();
}
