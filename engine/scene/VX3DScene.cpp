/*
 * Keeps the scene's lists of objects, where each entry owns one reference that adding takes and
 * removal or the destructor gives back. Nodes enter through addNodeTo, which gives them an id if
 * they have none and records it in idsInUse; newNodeId draws fresh ids against that record, so
 * whoever changes a listed node's id must report it. Methods that return an object hand the caller
 * a reference, except nodeAt, which lends a plain pointer. The rest edits or measures the scene as
 * a whole, walking the nodes with forEachNode.
 */
#include "engine/scene/VX3DScene.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <unordered_set>

#include "engine/core/CountedReference.h"
#include "engine/math/BoundingBox.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"

using vx3d::Matrix4;
using vx3d::Quaternion;
using vx3d::Vector3;

namespace {

template <class T>
void releaseAll(std::vector<T*>& list) {
    // The list is emptied before the first release, so code run by a destructor cannot meet a
    // released pointer in it.
    std::vector<T*> held;
    held.swap(list);
    for (T* object : held) {
        object->release();
    }
}

// The element with a reference for the caller; null for an index outside the list.
template <class T>
T* referenceAt(const std::vector<T*>& list, int index) {
    // Debug builds stop on a bad index; with assert compiled out the caller gets null.
    assert(index >= 0 && static_cast<size_t>(index) < list.size());
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return nullptr;
    }
    return vx3d::retainReference(list[static_cast<size_t>(index)]);
}

// Takes node out of list and gives back the list's reference; false when it is not there.
template <class T>
bool removeFrom(std::vector<T*>& list, VX3DNode* node) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (static_cast<VX3DNode*>(*it) == node) {
            // Taken out of the list before the release, which may destroy the node. Only the first
            // entry goes, so a node listed twice remains listed once.
            T* held = *it;
            list.erase(it);
            held->release();
            return true;
        }
    }
    return false;
}

// Calls visit(node) for every node in the all-nodes order; stops when visit answers false.
template <class Visit>
bool forEachNode(const VX3DScene& scene, Visit&& visit) {
    // This order must stay the same as in nodeAt. visit must not add or remove nodes, since that
    // would invalidate the loops' iterators.
    for (VX3DMeshNode* node : scene.meshNodes) {
        if (!visit(static_cast<VX3DNode*>(node))) {
            return false;
        }
    }
    for (VX3DNode* node : scene.helperNodes) {
        if (!visit(node)) {
            return false;
        }
    }
    for (VX3DLight* node : scene.lights) {
        if (!visit(static_cast<VX3DNode*>(node))) {
            return false;
        }
    }
    for (VX3DCamera* node : scene.cameras) {
        if (!visit(static_cast<VX3DNode*>(node))) {
            return false;
        }
    }
    return true;
}

void setRotationKey(VX3DNode::RotationKey& key, const Quaternion& q) {
    // Sets both forms of the rotation together, as a key's quaternion has to match its angle and
    // axis.
    key.quaternion = q;
    q.getAxisAngle(key.angle, key.axis);
}

} // namespace

VX3DScene::~VX3DScene() {
    releaseAll(lights);
    releaseAll(cameras);
    releaseAll(meshes);
    releaseAll(helperNodes);
    releaseAll(meshNodes);
    releaseAll(materials);
    releaseAll(lightMaps);
}

// --- lists ---

void VX3DScene::addMaterial(VX3DMaterial* material) {
    if (material) {
        materials.push_back(vx3d::retainReference(material));
    }
}

void VX3DScene::addMesh(VX3DMesh* mesh) {
    if (mesh) {
        meshes.push_back(vx3d::retainReference(mesh));
    }
}

void VX3DScene::addLightMap(VX3DLightMap* lightMap) {
    if (lightMap) {
        lightMaps.push_back(vx3d::retainReference(lightMap));
    }
}

template <class T>
void VX3DScene::addNodeTo(std::vector<T*>& list, T* node) {
    if (!node) {
        return;
    }
    // A nonzero id is kept even when another node holds it; hasValidNodeIds is what detects that.
    // The id must be settled before idsInUse.add, which records it.
    if (node->id == 0) {
        node->id = newNodeId();
    }
    list.push_back(vx3d::retainReference(node));
    idsInUse.add(node);
}

void VX3DScene::addLight(VX3DLight* light) { addNodeTo(lights, light); }
void VX3DScene::addCamera(VX3DCamera* camera) { addNodeTo(cameras, camera); }
void VX3DScene::addHelperNode(VX3DNode* node) { addNodeTo(helperNodes, node); }
void VX3DScene::addMeshNode(VX3DMeshNode* node) { addNodeTo(meshNodes, node); }

VX3DMesh* VX3DScene::getMesh(int index) const { return referenceAt(meshes, index); }
VX3DCamera* VX3DScene::getCamera(int index) const { return referenceAt(cameras, index); }
VX3DNode* VX3DScene::getHelperNode(int index) const { return referenceAt(helperNodes, index); }
VX3DMeshNode* VX3DScene::getMeshNode(int index) const { return referenceAt(meshNodes, index); }

int VX3DScene::getNodeCount() const {
    return static_cast<int>(meshNodes.size() + helperNodes.size() + lights.size() + cameras.size());
}

VX3DNode* VX3DScene::nodeAt(int index) const {
    if (index < 0) {
        return nullptr;
    }
    // Each list passed over takes its size off i: with 3 mesh nodes and 2 helpers, index 4 becomes
    // 1 and gives helperNodes[1].
    size_t i = static_cast<size_t>(index);
    if (i < meshNodes.size()) {
        return meshNodes[i];
    }
    i -= meshNodes.size();
    if (i < helperNodes.size()) {
        return helperNodes[i];
    }
    i -= helperNodes.size();
    if (i < lights.size()) {
        return lights[i];
    }
    i -= lights.size();
    if (i < cameras.size()) {
        return cameras[i];
    }
    return nullptr;
}

VX3DNode* VX3DScene::getNode(int index) const {
    assert(index >= 0 && index < getNodeCount());
    return vx3d::retainReference(nodeAt(index));
}

int VX3DScene::indexOfMaterial(const VX3DMaterial* material) const {
    const auto it = std::find(materials.begin(), materials.end(), material);
    return it == materials.end() ? -1 : static_cast<int>(it - materials.begin());
}

int VX3DScene::indexOfMesh(const VX3DMesh* mesh) const {
    // The -1 for an unlisted mesh matters to the mesh node chunk, which adds 1 to get its number
    // for no mesh.
    const auto it = std::find(meshes.begin(), meshes.end(), mesh);
    return it == meshes.end() ? -1 : static_cast<int>(it - meshes.begin());
}

VX3DMeshNode* VX3DScene::findMeshNode(const VX3DMesh* mesh) const {
    // With several nodes placing the mesh, the first in the list is returned.
    for (VX3DMeshNode* node : meshNodes) {
        if (node->mesh == mesh) {
            return vx3d::retainReference(node);
        }
    }
    return nullptr;
}

VX3DNode* VX3DScene::findNodeById(uint32_t id) const {
    if (id == 0) {
        return nullptr;
    }
    VX3DNode* found = nullptr;
    forEachNode(*this, [&](VX3DNode* node) {
        if (node->id == id) {
            found = node;
        }
        // Answering false ends the walk at the first match.
        return found == nullptr;
    });
    return vx3d::retainReference(found);
}

void VX3DScene::addSearchPath(const std::string& path, bool atFront) {
    if (atFront) {
        searchPaths.insert(searchPaths.begin(), path);
    } else {
        searchPaths.push_back(path);
    }
}

// --- node ids ---

uint32_t VX3DScene::newNodeId() {
    // Searches upwards from the last id given out: with lastNodeId 4 and ids 5 and 6 in use, the
    // result is 7. After 0xFFFFFFFF it continues at 1, since 0 means no id. The id is not recorded
    // as in use until a node holding it is listed or updated.
    uint32_t candidate = lastNodeId;
    do {
        candidate = candidate == 0xFFFFFFFFu ? 1 : candidate + 1;
    } while (idsInUse.contains(candidate));
    lastNodeId = candidate;
    return candidate;
}

void VX3DScene::nodeIdChanged(const VX3DNode* node) {
    if (node) {
        idsInUse.update(node);
    }
}

void VX3DScene::assignNodeIds() {
    // Starts from nothing because ids may have been changed without a report. The first pass
    // records every id before the second gives any out. In one pass, with lastNodeId 0 and nodes
    // holding 0 and 1, the first node would be given the 1 that the second already has.
    idsInUse.clear();
    forEachNode(*this, [this](VX3DNode* node) {
        idsInUse.add(node);
        return true;
    });
    forEachNode(*this, [this](VX3DNode* node) {
        if (node->id == 0) {
            node->id = newNodeId();
            // Moves the listing from 0 to the new id, so that the next newNodeId call passes over
            // it.
            idsInUse.update(node);
        }
        return true;
    });
}

bool VX3DScene::hasValidNodeIds() const {
    std::unordered_set<uint32_t> seen;
    seen.reserve(static_cast<size_t>(getNodeCount()));
    return forEachNode(*this, [&seen](VX3DNode* node) {
        // insert reports false for an id seen before, so the walk stops at the first id that is 0
        // or repeated. A node listed twice fails as well.
        return node->id != 0 && seen.insert(node->id).second;
    });
}

// --- removal ---

void VX3DScene::removeNode(VX3DNode* node) {
    if (!node) {
        return;
    }
    // Done while the node is surely alive: its id becomes free, and its listings are now recorded
    // under 0.
    node->id = 0;
    idsInUse.update(node);
    // The children become roots. Their own keys stay as they are, so they lose the transform
    // inherited from the node. This also gives back the references they held on it.
    forEachNode(*this, [node](VX3DNode* child) {
        if (child->parent == node) {
            child->setParentLink(nullptr);
        }
        return true;
    });
    // The tests stop at the first list that contains the node, so one call takes out one listing,
    // matching the single remove below.
    if (removeFrom(helperNodes, node) || removeFrom(meshNodes, node) || removeFrom(lights, node) ||
        removeFrom(cameras, node)) {
        idsInUse.remove(node);  // by address only: the list's reference may have been the last
    }
}

void VX3DScene::removeMesh(int index) {
    if (index < 0 || static_cast<size_t>(index) >= meshes.size()) {
        return;
    }
    VX3DMesh* mesh = meshes[static_cast<size_t>(index)];
    // removeNode erases from this list, so it is walked from the end, where closing the gap shifts
    // no entry still to be visited.
    for (size_t i = meshNodes.size(); i-- > 0;) {
        if (i < meshNodes.size() && meshNodes[i]->mesh == mesh) {
            removeNode(meshNodes[i]);
        }
    }
    // The list's reference is given back last, which keeps the mesh alive while the nodes placing
    // it are removed.
    meshes.erase(meshes.begin() + index);
    mesh->release();
}

void VX3DScene::removeUnusedMaterials() {
    for (size_t i = materials.size(); i-- > 0;) {
        VX3DMaterial* material = materials[i];
        // A count of 1 means that only this list still holds the material. Going backwards keeps
        // the remaining indices valid after an erase.
        if (material->refCount == 1) {
            materials.erase(materials.begin() + static_cast<std::ptrdiff_t>(i));
            material->release();
        }
    }
}

// --- whole-scene edits ---

void VX3DScene::merge(VX3DScene* other) {
    if (!other || other == this) {
        return;
    }
    // Each node list is taken out of other first, so other never lists a node this scene
    // holds, and each node's fresh id is checked against this scene only.
    auto moveNodes = [](auto& from, auto add) {
        // The entries move together with the references they own.
        auto moved = std::move(from);
        from.clear();
        for (auto* node : moved) {
            // An id of 0 makes addNodeTo draw a fresh one, as the old id may be taken in this
            // scene. Parent links are pointers and survive the change.
            node->id = 0;
            add(node);
            // Gives back the reference from other's list only after this scene has taken its own,
            // so the count never reaches 0 in between.
            node->release();
        }
    };
    // Materials and meshes change hands without touching their counts: the references pass to this
    // scene and other's lists are just emptied. Light maps and search paths stay with other.
    materials.insert(materials.end(), other->materials.begin(), other->materials.end());
    other->materials.clear();
    moveNodes(other->lights, [this](VX3DLight* node) { addLight(node); });
    moveNodes(other->cameras, [this](VX3DCamera* node) { addCamera(node); });
    meshes.insert(meshes.end(), other->meshes.begin(), other->meshes.end());
    other->meshes.clear();
    moveNodes(other->meshNodes, [this](VX3DMeshNode* node) { addMeshNode(node); });
    moveNodes(other->helperNodes, [this](VX3DNode* node) { addHelperNode(node); });
    other->idsInUse.clear();  // other lists no node now
}

void VX3DScene::mergeAllMeshes() {
    // Replaces all meshes by a single one and all mesh nodes by a single new node. Vertices are
    // copied as they stand, without the transforms of the nodes that placed them, and triangles
    // come from each mesh's first face group.
    if (meshes.size() < 2) {
        return;
    }
    // Summed in 64 bits, so the test against INT32_MAX sees the true totals.
    int64_t triangleTotal = 0;
    int64_t vertexTotal = 0;
    for (const VX3DMesh* mesh : meshes) {
        triangleTotal += mesh->firstFaceGroup.triangleCount;
        vertexTotal += mesh->vertexCount;
    }
    // A joined mesh beyond 32-bit counts cannot be held; keep the meshes as they are.
    if (triangleTotal > INT32_MAX || vertexTotal > INT32_MAX) {
        return;
    }
    VX3DMesh* joined = new VX3DMesh;
    joined->firstFaceGroup.setTriangleCount(static_cast<int>(triangleTotal), false);
    joined->setVertexCount(static_cast<int>(vertexTotal), false);

    int triangleAt = 0;
    int vertexAt = 0;
    for (VX3DMesh* mesh : meshes) {
        const VX3DMesh::FaceGroup& group = mesh->firstFaceGroup;
        for (int i = 0; i < group.triangleCount; ++i) {
            VX3DMesh::Triangle& triangle = joined->firstFaceGroup.triangles[triangleAt++];
            triangle.assign(group.triangles[i]);
            for (uint32_t& index : triangle.indices) {
                // Vertices of earlier meshes come first, so indices shift by their number: after a
                // mesh of 8 vertices, index 3 of the next becomes 11.
                index += static_cast<uint32_t>(vertexAt);
            }
        }
        if (mesh->vertexCount > 0) {
            std::copy(mesh->vertices.get(), mesh->vertices.get() + mesh->vertexCount,
                      joined->vertices.get() + vertexAt);
        }
        vertexAt += mesh->vertexCount;
        // Its data is copied by now. The old pointers left in meshes are not followed again before
        // assign replaces them.
        mesh->release();
    }
    meshes.assign(1, joined);  // the scene keeps the creation reference

    // Goes through removeNode instead of clearing the list, so that children are detached and ids
    // become free.
    while (!meshNodes.empty()) {
        removeNode(meshNodes.front());
    }
    VX3DMeshNode* node = new VX3DMeshNode(joined);
    addMeshNode(node);
    // addMeshNode took the scene's own reference; this gives back the one from creation.
    node->release();
}

void VX3DScene::bakeTransform(const Matrix4& m) {
    // Splits m into its 3 x 3 part and its translation (elements 12 to 14). Positions go through
    // all of m, while rotations must not see the translation. The vertices of the meshes are
    // untouched; transformMeshes changes those.
    Matrix4 rotation = m;
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
    const Vector3 translation(m.m[12], m.m[13], m.m[14]);

    forEachNode(*this, [&](VX3DNode* node) {
        if (node->positionKeys.empty()) {
            // A node without position keys sits at the origin, which m moves to its translation,
            // so one key holding that is enough. Its time stays 0, as new keys are zero.
            node->setPositionKeyCount(1);
            VX3DNode::VectorKey& key = node->positionKeys[0];
            key.x = translation.x;
            key.y = translation.y;
            key.z = translation.z;
        } else {
            for (VX3DNode::VectorKey& key : node->positionKeys) {
                const Vector3 moved = m.transformPoint(Vector3(key.x, key.y, key.z));
                key.x = moved.x;
                key.y = moved.y;
                key.z = moved.z;
            }
        }

        if (node->rotationKeys.empty()) {
            node->setRotationKeyCount(1);
            Quaternion q;
            // No rotation keys means no rotation, and turning that by m leaves just the rotation
            // of m.
            q.setFromMatrix(rotation);
            setRotationKey(node->rotationKeys[0], q);
        } else {
            // The first key is an orientation and turns with m; later keys are rotations
            // relative to it, so only their axes are seen through m.
            Matrix4 first;
            vx3d::quaternionToMatrix(node->rotationKeys[0].quaternion, first);
            Matrix4 turned;
            rotation.multiply(first, turned);
            Quaternion q;
            q.setFromMatrix(turned);
            setRotationKey(node->rotationKeys[0], q);
            for (size_t i = 1; i < node->rotationKeys.size(); ++i) {
                VX3DNode::RotationKey& key = node->rotationKeys[i];
                // If m carries the x axis onto the y axis, a later turn about x becomes the same
                // turn about y. The angle is not changed.
                key.axis = rotation.transformVector(key.axis);
                // The axis stays unit length even when m scales.
                key.axis.normalizeOr(Vector3(1.0f, 0.0f, 0.0f));
                // The stored quaternion still belongs to the old axis, so it is built again.
                key.quaternion.setAxisAngle(key.angle, key.axis);
            }
        }
        return true;
    });
}

void VX3DScene::transformMeshes(const Matrix4& m) {
    for (VX3DMesh* mesh : meshes) {
        mesh->transform(m);
    }
}

void VX3DScene::transformTexCoords(const Matrix4& m) {
    for (VX3DMesh* mesh : meshes) {
        mesh->transformTexCoords(m);
    }
}

// --- queries ---

uint32_t VX3DScene::getAnimationLength() const {
    // Stays 0 for a scene without nodes or keys.
    uint32_t length = 0;
    forEachNode(*this, [&length](VX3DNode* node) {
        length = std::max(length, node->getAnimationLength());
        return true;
    });
    return length;
}

void VX3DScene::computeBoundingBox(Vector3 out[2]) const {
    // Without meshes the result is a box of no size at the origin.
    out[0].set(0.0f, 0.0f, 0.0f);
    out[1].set(0.0f, 0.0f, 0.0f);
    if (meshes.empty()) {
        return;
    }
    meshes[0]->computeBoundingBox(out, nullptr);
    // Starts from the first mesh's box, not from the zero box above, which would pull the origin
    // in: a lone mesh from 5 to 7 must not give 0 to 7. The walk is over meshes, not nodes, so how
    // often a mesh is placed makes no difference.
    vx3d::BoundingBox total{out[0], out[1]};
    for (size_t i = 1; i < meshes.size(); ++i) {
        Vector3 box[2];
        meshes[i]->computeBoundingBox(box, nullptr);
        vx3d::mergeBoundingBox(vx3d::BoundingBox{box[0], box[1]}, total);
    }
    out[0] = total.minimum;
    out[1] = total.maximum;
}

bool VX3DScene::isMeshScaled(const VX3DMesh* mesh) const {
    // One scaled placement is enough. For each node placing the mesh, the node and all its
    // ancestors are examined, so a mesh under a helper scaled by 2 counts as scaled.
    for (const VX3DMeshNode* placed : meshNodes) {
        if (placed->mesh != mesh) {
            continue;
        }
        for (const VX3DNode* node = placed; node; node = node->parent) {
            if (!node->scaleKeys.empty()) {
                // Only the first scale key is looked at, and compared exactly with 1; a node
                // without scale keys counts as unscaled.
                const VX3DNode::VectorKey& key = node->scaleKeys[0];
                if (key.x != 1.0f || key.y != 1.0f || key.z != 1.0f) {
                    return true;
                }
            }
        }
    }
    return false;
}
