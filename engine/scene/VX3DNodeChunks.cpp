// NODS, the four node chunks and their id and key-track children.
#include <string>
#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/files/ChunkIO.h"
#include "engine/files/FileIOException.h"
#include "engine/scene/VX3DNodeIdIndex.h"
#include "engine/scene/VX3DSceneChunks.h"
#include "engine/util/HierarchyDepth.h"

namespace vx3d::scenefile {

using namespace chunkedfile;

namespace {

// Size of one key in the file, not of the struct in memory: 4 + 4 + 3 x 4 = 20. The read and write
// loops step by these sizes and use fixed offsets within them, so a change of layout must touch
// both directions.
constexpr uint32_t kVectorKeyBytes = 20;    // time, reserved, x, y, z
constexpr uint32_t kRotationKeyBytes = 24;  // time, reserved, angle, axis
constexpr uint32_t kVisibilityKeyBytes = 9; // time, reserved, flag byte
// Follows the parent id in a camera node's data; written as zeros and skipped on reading.
constexpr uint32_t kNodeReservedBytes = 64;

// Links every node of the list whose file named a parent; the cycle test of setParent leaves
// a node that would close a loop without parent.
template <class T>
void linkParents(const VX3DNodeIdIndex& index, const std::vector<T*>& nodes) {
    for (T* node : nodes) {
        if (node->parentId == 0) {
            continue;
        }
        // The index lends the pointer without a reference; setParent takes the node's own.
        VX3DNode* parent = index.find(node->parentId);
        if (parent == nullptr) {
            // An id that no listed node holds ends the read. Nodes linked earlier in the loop keep
            // their parents.
            throwFileIOException("Invalid parent ID");
        }
        node->setParent(parent);
    }
}

// Borrowed pointers in the all-nodes order, without references: use them only while the scene
// lists the nodes.
std::vector<VX3DNode*> allNodes(const VX3DScene& scene) {
    std::vector<VX3DNode*> nodes;
    nodes.reserve(static_cast<size_t>(scene.getNodeCount()));
    nodes.insert(nodes.end(), scene.meshNodes.begin(), scene.meshNodes.end());
    nodes.insert(nodes.end(), scene.helperNodes.begin(), scene.helperNodes.end());
    nodes.insert(nodes.end(), scene.lights.begin(), scene.lights.end());
    nodes.insert(nodes.end(), scene.cameras.begin(), scene.cameras.end());
    return nodes;
}

} // namespace

// --- NODS ---

VX3DNodesChunk::VX3DNodesChunk(VX3DScene* scene) : scene(scene) {}
// Defaulted here because destroying nodesById needs the complete type VX3DNodeIdIndex.
VX3DNodesChunk::~VX3DNodesChunk() = default;

// Makes the chunk that will read the next child. Helper and mesh nodes are created and listed
// here; cameras and lights must already be in the scene, and their node chunks are matched to them
// by order alone.
std::unique_ptr<FileChunk> VX3DNodesChunk::createChildChunk(File&, uint32_t tag, uint32_t) {
    VX3DScene* target = scene.get();
    // The previous child's chunk may have replaced its node's id with the one from the file, so
    // the scene's ids in use are brought up to date before a fresh id is drawn. If a helper was
    // listed under 1 and its data said 5, the listing moves to 5 and newNodeId will pass over 5.
    // The first call passes null, which changes nothing.
    target->nodeIdChanged(lastNodeRead);
    lastNodeRead = nullptr;
    switch (tag) {
    case chunkTag("HELP"): {
        // Added at once with a fresh id, so the node has an id even when the file gives it none.
        auto node = newCounted<VX3DHelperNode>();
        node->id = target->newNodeId();
        target->addHelperNode(node.get());
        lastNodeRead = node.get();
        return std::make_unique<VX3DHelperChunk>(target, node.get());
    }
    case chunkTag("MSND"): {
        auto node = newCounted<VX3DMeshNode>();
        // A fresh id here too: the data of a mesh node holds no id, so without a NOID child this
        // one stays.
        node->id = target->newNodeId();
        target->addMeshNode(node.get());
        lastNodeRead = node.get();
        return std::make_unique<VX3DMeshNodeChunk>(target, node.get());
    }
    case chunkTag("CAMN"):
        // The first CAMN belongs to cameras[0], the second to cameras[1], and so on; one beyond
        // the last camera gets no chunk.
        if (camerasRead >= target->cameras.size()) {
            return nullptr;
        }
        lastNodeRead = target->cameras[camerasRead];
        return std::make_unique<VX3DCameraNodeChunk>(target, target->cameras[camerasRead++]);
    case chunkTag("LGHN"):
        // Lights are matched in the same way, with a counter of their own.
        if (lightsRead >= target->lights.size()) {
            return nullptr;
        }
        lastNodeRead = target->lights[lightsRead];
        return std::make_unique<VX3DLightNodeChunk>(target, target->lights[lightsRead++]);
    default:
        return nullptr;
    }
}

// Numbers the children for writing: helpers, mesh nodes, cameras, lights. Cameras and lights must
// come in list order, since reading pairs them by position.
std::unique_ptr<FileChunk> VX3DNodesChunk::getChildChunk(File&, int index) {
    VX3DScene* source = scene.get();
    if (index < 0) {
        return nullptr;
    }
    // Every child looks up its parent's id: through one index, not a scan each.
    if (!nodesById) {
        // Built on the first request and kept until the list ends, so ids and node lists must not
        // change while the children are being written.
        nodesById = std::make_unique<VX3DNodeIdIndex>(*source);
    }
    std::unique_ptr<VX3DNodeChunkBase> child;
    // Each failed test below takes the size of its list off i. With 2 helpers, 3 mesh nodes and 1
    // camera, index 4 becomes 2 and picks meshNodes[2], while index 5 becomes 3, then 0, and picks
    // cameras[0].
    size_t i = size_t(index);
    if (i < source->helperNodes.size()) {
        child = std::make_unique<VX3DHelperChunk>(source, source->helperNodes[i]);
    } else if ((i -= source->helperNodes.size()) < source->meshNodes.size()) {
        child = std::make_unique<VX3DMeshNodeChunk>(source, source->meshNodes[i]);
    } else if ((i -= source->meshNodes.size()) < source->cameras.size()) {
        child = std::make_unique<VX3DCameraNodeChunk>(source, source->cameras[i]);
    } else if ((i -= source->cameras.size()) < source->lights.size()) {
        child = std::make_unique<VX3DLightNodeChunk>(source, source->lights[i]);
    } else {
        // Past the last child the index is dropped, so a later write builds a new one from the ids
        // of that time.
        nodesById.reset();
        return nullptr;
    }
    // The child only borrows the index, so it must be done with it before the request past the end
    // drops it.
    child->useIdIndex(nodesById.get());
    return child;
}

// Completes the nodes once all children are read. The order matters: ids are made complete, then
// tested, then indexed, and only then used to follow and link parents.
void VX3DNodesChunk::finishRead(File&) {
    VX3DScene& target = *scene.get();
    // Rebuilds the ids in use from the nodes themselves, which also covers the last child read, as
    // no createChildChunk call came after it. Nodes whose id is still 0 get a fresh one.
    target.assignNodeIds();
    // No id is 0 any more, so what fails here is an id that occurs twice; a parent id naming it
    // would be ambiguous.
    if (!target.hasValidNodeIds()) {
        throwFileIOException("Invalid node IDs");
    }
    lastNodeRead = nullptr;
    // The index records ids as they are now, so it must be built after assignNodeIds.
    const VX3DNodeIdIndex index(target);
    // Checked before any link is made, so no walk along a chain (the cycle test of each
    // link, every evaluation later) is ever longer than the limit.
    const bool tooDeep = hierarchyDeeperThan(allNodes(target), [&index](const VX3DNode* node) {
        // No parent pointers are set yet, so the chain is followed through the ids from the file.
        // Parent id 0 finds nothing and ends it; so does an unknown id, which linkParents rejects
        // afterwards.
        return static_cast<const VX3DNode*>(index.find(node->parentId));
    });
    if (tooDeep) {
        throwFileIOException("Damaged file: node hierarchy deeper than " + std::to_string(kMaxHierarchyDepth));
    }
    linkParents(index, target.helperNodes);
    linkParents(index, target.meshNodes);
    linkParents(index, target.cameras);
    linkParents(index, target.lights);
    // Lets another read pair its camera and light chunks from the start of the lists again.
    camerasRead = 0;
    lightsRead = 0;
}

// --- node chunks ---

std::unique_ptr<FileChunk> VX3DNodeChunkBase::createChildChunk(File&, uint32_t tag, uint32_t) {
    // The children shared by the node chunks. Each one writes straight into the node, so a NOID
    // read after the node's own data replaces the id read there.
    switch (tag) {
    case chunkTag("NOID"): return std::make_unique<VX3DNodeIdChunk>(node.get());
    case chunkTag("ROTT"): return std::make_unique<VX3DRotTrackChunk>(node.get());
    case chunkTag("POST"): return std::make_unique<VX3DPosTrackChunk>(node.get());
    case chunkTag("SCLT"): return std::make_unique<VX3DScaleTrackChunk>(node.get());
    case chunkTag("VIST"): return std::make_unique<VX3DVisibleTrackChunk>(node.get());
    default: return nullptr;
    }
}

// The order in which the children are written. All five are made for every node, so an empty track
// is stored with a count of 0. NOID is what carries the id of mesh nodes and cameras, whose own
// data lacks it.
std::unique_ptr<FileChunk> VX3DNodeChunkBase::getChildChunk(File&, int index) {
    switch (index) {
    case 0: return std::make_unique<VX3DNodeIdChunk>(node.get());
    case 1: return std::make_unique<VX3DRotTrackChunk>(node.get());
    case 2: return std::make_unique<VX3DPosTrackChunk>(node.get());
    case 3: return std::make_unique<VX3DScaleTrackChunk>(node.get());
    case 4: return std::make_unique<VX3DVisibleTrackChunk>(node.get());
    default: return nullptr;
    }
}

// The parent's id as it may be written: 0 unless looking that id up in the scene leads back to
// this very parent. If the parent has id 7 but is not listed, while another node holds 7, the
// result is 0; writing 7 would attach the node to the wrong parent on reading.
uint32_t VX3DNodeChunkBase::storedParentId() const {
    const VX3DNode* parent = node->parent;
    if (parent == nullptr || parent->id == 0) {
        return 0;
    }
    const VX3DNode* found = nullptr;
    if (ids != nullptr) {
        found = ids->find(parent->id);
    } else if (VX3DNode* scanned = scene->findNodeById(parent->id)) {
        found = scanned;
        // findNodeById returned a reference. It can go before the comparison below, which looks at
        // the address only.
        scanned->release();
    }
    return found == parent ? parent->id : 0;
}

// The fields have no tags, so readData must take them in exactly this order.
void VX3DHelperChunk::writeData(File& file) {
    writeChunkUInt32(file, node->id);
    writeChunkString(file, node->getName().c_str());
    writeChunkUInt32(file, storedParentId());
    writeChunkVector3(file, node->pivot);
}

void VX3DHelperChunk::readData(File& file) {
    // Replaces the fresh id from createChildChunk. The scene learns of it at the next child or in
    // finishRead, and a stored 0 is filled in there.
    node->id = readChunkUInt32(file);
    std::string name;
    readChunkString(file, name);
    node->setName(name);
    node->parentId = readChunkUInt32(file);
    node->pivot = readChunkVector3(file);
}

void VX3DMeshNodeChunk::writeData(File& file) {
    writeChunkString(file, node->getName().c_str());
    // Meshes are stored by number counted from 1, with 0 for none: a missing or unlisted mesh
    // gives -1 + 1 = 0, the third mesh gives 3.
    const int index = meshNode->mesh != nullptr ? scene->indexOfMesh(meshNode->mesh) : -1;
    writeChunkUInt32(file, static_cast<uint32_t>(index + 1));
    writeChunkUInt32(file, storedParentId());
    writeChunkVector3(file, node->pivot);
}

void VX3DMeshNodeChunk::readData(File& file) {
    std::string name;
    readChunkString(file, name);
    node->setName(name);
    const uint32_t meshNumber = readChunkUInt32(file);
    // The number refers to the scene's mesh list, so meshes must be in place before the nodes are
    // read. 0 or a number beyond the list leaves the node's mesh as it is.
    if (meshNumber >= 1 && meshNumber <= scene->meshes.size()) {
        meshNode->setMesh(scene->meshes[meshNumber - 1]);
    }
    node->parentId = readChunkUInt32(file);
    node->pivot = readChunkVector3(file);
}

// Only the parent is stored here; neither name nor pivot is part of this chunk's data.
void VX3DCameraNodeChunk::writeData(File& file) {
    writeChunkUInt32(file, storedParentId());
    writeChunkZeros(file, kNodeReservedBytes);
}

void VX3DCameraNodeChunk::readData(File& file) {
    node->parentId = readChunkUInt32(file);
    skipChunkBytes(file, kNodeReservedBytes);
}

// --- id and tracks ---

uint32_t VX3DTrackChunkBase::readKeyBlock(File& file, uint32_t keyBytes, std::vector<uint8_t>& block) {
    // The first word of the header is reserved and ignored. The callers' loops rely on the block
    // holding count x keyBytes bytes, so 3 position keys need 60.
    readChunkUInt32(file);
    const uint32_t count = readChunkUInt32(file);
    readBlock(file, count, keyBytes, block, kChunkUInt32ReadFailed);
    return count;
}

void VX3DTrackChunkBase::writeKeyHeader(File& file, size_t count) {
    // Counterpart of readKeyBlock: the reserved word, then the number of keys.
    writeChunkUInt32(file, 0);
    writeChunkUInt32(file, static_cast<uint32_t>(count));
}

void VX3DNodeIdChunk::writeData(File& file) { writeChunkUInt32(file, node->id); }

void VX3DNodeIdChunk::readData(File& file) { node->id = readChunkUInt32(file); }

// Gets the track through keys(), and readData resizes it through setKeyCount, so neither depends
// on which track of VectorKey it is. The keys are packed into one block and written with a single
// call.
void VX3DPosTrackChunk::writeData(File& file) {
    const std::vector<VX3DNode::VectorKey>& track = keys();
    writeKeyHeader(file, track.size());
    std::vector<uint8_t> block(track.size() * kVectorKeyBytes);
    uint8_t* p = block.data();
    for (const VX3DNode::VectorKey& key : track) {
        storeUInt32BE(p, key.time);
        storeUInt32BE(p + 4, 0);
        storeChunkFloat32(p + 8, key.x);
        storeChunkFloat32(p + 12, key.y);
        storeChunkFloat32(p + 16, key.z);
        p += kVectorKeyBytes;
    }
    writeChunkBytes(file, block.data(), block.size());
}

void VX3DPosTrackChunk::readData(File& file) {
    std::vector<uint8_t> block;
    const uint32_t count = readKeyBlock(file, kVectorKeyBytes, block);
    // Resized before keys() is indexed, so that track[i] exists for every key in the block.
    setKeyCount(static_cast<int>(count));
    std::vector<VX3DNode::VectorKey>& track = keys();
    const uint8_t* p = block.data();
    for (uint32_t i = 0; i < count; ++i, p += kVectorKeyBytes) {
        track[i].time = loadUInt32BE(p);
        track[i].x = loadChunkFloat32(p + 8);
        track[i].y = loadChunkFloat32(p + 12);
        track[i].z = loadChunkFloat32(p + 16);
    }
}

// The quaternion is not stored, because angle and axis determine it and readData builds it again.
void VX3DRotTrackChunk::writeData(File& file) {
    const std::vector<VX3DNode::RotationKey>& track = node->rotationKeys;
    writeKeyHeader(file, track.size());
    std::vector<uint8_t> block(track.size() * kRotationKeyBytes);
    uint8_t* p = block.data();
    for (const VX3DNode::RotationKey& key : track) {
        storeUInt32BE(p, key.time);
        storeUInt32BE(p + 4, 0);
        storeChunkFloat32(p + 8, key.angle);
        storeChunkFloat32(p + 12, key.axis.x);
        storeChunkFloat32(p + 16, key.axis.y);
        storeChunkFloat32(p + 20, key.axis.z);
        p += kRotationKeyBytes;
    }
    writeChunkBytes(file, block.data(), block.size());
}

void VX3DRotTrackChunk::readData(File& file) {
    std::vector<uint8_t> block;
    const uint32_t count = readKeyBlock(file, kRotationKeyBytes, block);
    node->setRotationKeyCount(static_cast<int>(count));
    const uint8_t* p = block.data();
    for (uint32_t i = 0; i < count; ++i, p += kRotationKeyBytes) {
        VX3DNode::RotationKey& key = node->rotationKeys[i];
        key.time = loadUInt32BE(p);
        key.angle = loadChunkFloat32(p + 8);
        key.axis = Vector3(loadChunkFloat32(p + 12), loadChunkFloat32(p + 16), loadChunkFloat32(p + 20));
        // Needs the angle and axis just read; it keeps the rule that the quaternion matches them.
        key.quaternion.setAxisAngle(key.angle, key.axis);
    }
}

void VX3DVisibleTrackChunk::writeData(File& file) {
    const std::vector<VX3DNode::VisibilityKey>& track = node->visibilityKeys;
    writeKeyHeader(file, track.size());
    std::vector<uint8_t> block(track.size() * kVisibilityKeyBytes);
    uint8_t* p = block.data();
    for (const VX3DNode::VisibilityKey& key : track) {
        storeUInt32BE(p, key.time);
        storeUInt32BE(p + 4, 0);
        // The flag directly follows the two words, so a key takes 9 bytes without padding.
        p[8] = key.visible ? 1 : 0;
        p += kVisibilityKeyBytes;
    }
    writeChunkBytes(file, block.data(), block.size());
}

void VX3DVisibleTrackChunk::readData(File& file) {
    std::vector<uint8_t> block;
    const uint32_t count = readKeyBlock(file, kVisibilityKeyBytes, block);
    node->setVisibilityKeyCount(static_cast<int>(count));
    const uint8_t* p = block.data();
    for (uint32_t i = 0; i < count; ++i, p += kVisibilityKeyBytes) {
        node->visibilityKeys[i].time = loadUInt32BE(p);
        // Any nonzero byte counts as visible, though writeData stores only 0 or 1.
        node->visibilityKeys[i].visible = p[8] != 0;
    }
}

} // namespace vx3d::scenefile
