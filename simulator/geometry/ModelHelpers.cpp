/*
 * Prepares a loaded scene in place, in two independent passes. mergeStaticMeshes sorts meshes by
 * name prefix, bakes each static mesh's placement into its vertices, then copies the lot into one
 * mesh and drops the originals. setupWheelRotationKeys leaves geometry alone and rewrites the
 * first two rotation keys of wheel nodes, so that a time value can stand for a wheel angle.
 */
#include "simulator/geometry/ModelHelpers.h"

#include <string>
#include <vector>

#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool isStaticMesh(const VX3DMesh& mesh) {
    return !startsWith(mesh.getName(), "HARNESS") && !startsWith(mesh.getName(), "WHEEL");
}

void removeNodesOf(VX3DScene& scene, const VX3DMesh* mesh) {
    // Walks backwards because a removal shifts the later entries down. The index is checked again
    // in case a removal shortens the list by more than one.
    for (size_t i = scene.meshNodes.size(); i-- > 0;) {
        if (i < scene.meshNodes.size() && scene.meshNodes[i]->mesh == mesh) {
            scene.removeNode(scene.meshNodes[i]);
        }
    }
}

} // namespace

VX3DScene* mergeStaticMeshes(VX3DScene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    std::vector<VX3DMesh*> statics;
    int vertexTotal = 0;
    int triangleTotal = 0;
    for (VX3DMesh* mesh : scene->meshes) {
        if (!isStaticMesh(*mesh)) {
            continue;
        }
        statics.push_back(mesh);
        // Without a placing node the vertices keep their own coordinates.
        if (VX3DMeshNode* node = scene->findMeshNode(mesh)) {
            node->applyTransformToMesh();
            node->release();
        }
        removeNodesOf(*scene, mesh);
        vertexTotal += mesh->vertexCount;
        triangleTotal += mesh->firstFaceGroup.triangleCount;
    }
    // The nodes of the static meshes are already gone here, but the meshes themselves stay in the
    // scene.
    if (triangleTotal == 0) {
        return scene;
    }

    auto* merged = new VX3DMesh;
    merged->setName("static");
    merged->setVertexCount(vertexTotal, false);
    VX3DMesh::FaceGroup& faces = merged->firstFaceGroup;
    faces.setTriangleCount(triangleTotal, false);
    int vertexAt = 0;
    int triangleAt = 0;
    // Joins from last to first: with A of 4 vertices and B of 3, B takes 0 to 2 and A 3 to 6, so
    // A's index 2 becomes 5.
    for (size_t k = statics.size(); k-- > 0;) {
        VX3DMesh* mesh = statics[k];
        for (int v = 0; v < mesh->vertexCount; ++v) {
            merged->vertices[static_cast<size_t>(vertexAt + v)] = mesh->vertices[static_cast<size_t>(v)];
        }
        const VX3DMesh::FaceGroup& source = mesh->firstFaceGroup;
        for (int t = 0; t < source.triangleCount; ++t) {
            VX3DMesh::Triangle& target = faces.triangles[static_cast<size_t>(triangleAt + t)];
            target.assign(source.triangles[static_cast<size_t>(t)]);
            for (uint32_t& index : target.indices) {
                index += static_cast<uint32_t>(vertexAt);
            }
        }
        vertexAt += mesh->vertexCount;
        triangleAt += source.triangleCount;
        // Only after copying, since the scene may hold the mesh's last reference.
        scene->removeMesh(scene->indexOfMesh(mesh));
    }
    scene->addMesh(merged);
    auto* node = new VX3DMeshNode(merged);
    scene->addMeshNode(node);
    node->release();
    merged->release();
    return scene;
}

int setupWheelRotationKeys(VX3DScene* scene) {
    if (scene == nullptr) {
        return 0;
    }
    for (VX3DMeshNode* node : scene->meshNodes) {
        if (!startsWith(node->getName(), "WHEEL") || node->rotationKeys.size() < 2) {
            continue;
        }
        VX3DNode::RotationKey& turn = node->rotationKeys[1];
        // A turn by -a about an axis equals a turn by a about the opposite axis, so the wheel
        // keeps its direction.
        if (turn.angle < 0.0f) {
            turn.axis = turn.axis.scaled(-1.0f);
        }
        turn.angle = 6.2831855f;
        turn.quaternion.setAxisAngle(turn.angle, turn.axis);
        node->rotationKeys[0].time = 0;
        turn.time = static_cast<uint32_t>(kWheelTurnTime);
    }
    return static_cast<int>(scene->meshNodes.size());
}
