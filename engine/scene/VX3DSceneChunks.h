#pragma once
// The chunks of the scene file below its root (VX3DSceneFile.h). Each reads and writes its own
// data in the file's byte layout (big-endian, colours as packed 0xAABBGGRR words) and names the
// children it reads or writes. Every chunk holds counted references to the scene and to the
// object it reads or writes.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/VX3DRef.h"
#include "engine/files/FileChunk.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DNode.h"
#include "engine/scene/VX3DNodeIdIndex.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d::scenefile {

using chunkedfile::chunkTag;
using chunkedfile::FileChunk;

// A new object whose one reference the slot holds.
template <class T, class... Arguments>
VX3DRef<T> newCounted(Arguments&&... arguments) {
    VX3DRef<T> slot(new T(std::forward<Arguments>(arguments)...));
    slot->release();  // the creation reference: the slot took its own
    return slot;
}

// MATS: one MATL per material of the scene.
class VX3DMaterialsChunk : public FileChunk {
public:
    explicit VX3DMaterialsChunk(VX3DScene* scene) : scene(scene) {}
    uint32_t getFormatId() const override { return chunkTag("MATS"); }
    std::unique_ptr<FileChunk> createChildChunk(File& file, uint32_t tag, uint32_t length) override;
    std::unique_ptr<FileChunk> getChildChunk(File& file, int index) override;

private:
    VX3DRef<VX3DScene> scene;
};

// MATL: one material with its colours, flags, light-map index and map slots.
class VX3DMaterialChunk : public FileChunk {
public:
    VX3DMaterialChunk(VX3DScene* scene, VX3DMaterial* material) : scene(scene), material(material) {}
    uint32_t getFormatId() const override { return chunkTag("MATL"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DScene> scene;
    VX3DRef<VX3DMaterial> material;
};

// CAMR: a camera's name and placement.
class VX3DCameraChunk : public FileChunk {
public:
    explicit VX3DCameraChunk(VX3DCamera* camera) : camera(camera) {}
    uint32_t getFormatId() const override { return chunkTag("CAMR"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DCamera> camera;
};

// LGHT: a light's name, position, colours, switch and intensity. Its kind and cone are not
// stored: a light read from a file keeps their defaults.
class VX3DLightChunk : public FileChunk {
public:
    explicit VX3DLightChunk(VX3DLight* light) : light(light) {}
    uint32_t getFormatId() const override { return chunkTag("LGHT"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DLight> light;
};

// MSHS: one MESH per mesh of the scene.
class VX3DMeshesChunk : public FileChunk {
public:
    explicit VX3DMeshesChunk(VX3DScene* scene) : scene(scene) {}
    uint32_t getFormatId() const override { return chunkTag("MSHS"); }
    std::unique_ptr<FileChunk> createChildChunk(File& file, uint32_t tag, uint32_t length) override;
    std::unique_ptr<FileChunk> getChildChunk(File& file, int index) override;

private:
    VX3DRef<VX3DScene> scene;
};

// MESH: a mesh's vertices and the triangles of its first face group. Strips, further face
// groups and tangents are not stored. Vertices and triangles travel as blocks.
class VX3DMeshChunk : public FileChunk {
public:
    VX3DMeshChunk(VX3DScene* scene, VX3DMesh* mesh) : scene(scene), mesh(mesh) {}
    uint32_t getFormatId() const override { return chunkTag("MESH"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DScene> scene;
    VX3DRef<VX3DMesh> mesh;
};

// NODS: the helper nodes, mesh nodes, camera nodes and light nodes, in that order. The k-th
// CAMN (LGHN) read belongs to the scene's k-th camera (light). Once all are read, nodes without
// an id get one, the ids are checked and the parent links made.
class VX3DNodesChunk : public FileChunk {
public:
    explicit VX3DNodesChunk(VX3DScene* scene);
    ~VX3DNodesChunk() override;
    uint32_t getFormatId() const override { return chunkTag("NODS"); }
    std::unique_ptr<FileChunk> createChildChunk(File& file, uint32_t tag, uint32_t length) override;
    std::unique_ptr<FileChunk> getChildChunk(File& file, int index) override;
    void finishRead(File& file) override;

private:
    VX3DRef<VX3DScene> scene;
    size_t camerasRead = 0;
    size_t lightsRead = 0;
    // While they are written: the scene's nodes by id, for the parent ids.
    std::unique_ptr<VX3DNodeIdIndex> nodesById;
    // While children are read: the node of the child read last, whose id (its own data and
    // NOID may have changed it) the scene is told of when the next child starts.
    VX3DNode* lastNodeRead = nullptr;
};

// The part every node chunk shares: the NOID, ROTT, POST, SCLT and VIST children.
class VX3DNodeChunkBase : public FileChunk {
public:
    VX3DNodeChunkBase(VX3DScene* scene, VX3DNode* node) : scene(scene), node(node) {}
    std::unique_ptr<FileChunk> createChildChunk(File& file, uint32_t tag, uint32_t length) override;
    std::unique_ptr<FileChunk> getChildChunk(File& file, int index) override;
    // The scene's nodes by id, owned by the NODS writer, for storedParentId; without one it
    // scans the scene.
    void useIdIndex(const VX3DNodeIdIndex* index) { ids = index; }

protected:
    // The id of the node's parent as the file stores it: 0 for none, and 0 for a parent that
    // is not a node of this scene, which no reader could link to.
    uint32_t storedParentId() const;

    VX3DRef<VX3DScene> scene;
    VX3DRef<VX3DNode> node;
    const VX3DNodeIdIndex* ids = nullptr;
};

// HELP: a helper node's id, name, parent id and pivot.
class VX3DHelperChunk : public VX3DNodeChunkBase {
public:
    using VX3DNodeChunkBase::VX3DNodeChunkBase;
    uint32_t getFormatId() const override { return chunkTag("HELP"); }
    void writeData(File& file) override;
    void readData(File& file) override;
};

// MSND: a mesh node's name, mesh index (1-based, 0 for none), parent id and pivot.
class VX3DMeshNodeChunk : public VX3DNodeChunkBase {
public:
    VX3DMeshNodeChunk(VX3DScene* scene, VX3DMeshNode* node) : VX3DNodeChunkBase(scene, node), meshNode(node) {}
    uint32_t getFormatId() const override { return chunkTag("MSND"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DMeshNode* meshNode;  // the base holds the reference
};

// CAMN and LGHN: a camera's or light's parent id; name and data come from CAMR or LGHT.
class VX3DCameraNodeChunk : public VX3DNodeChunkBase {
public:
    using VX3DNodeChunkBase::VX3DNodeChunkBase;
    uint32_t getFormatId() const override { return chunkTag("CAMN"); }
    void writeData(File& file) override;
    void readData(File& file) override;
};

class VX3DLightNodeChunk : public VX3DCameraNodeChunk {
public:
    using VX3DCameraNodeChunk::VX3DCameraNodeChunk;
    uint32_t getFormatId() const override { return chunkTag("LGHN"); }
};

// NOID: the node's id.
class VX3DNodeIdChunk : public FileChunk {
public:
    explicit VX3DNodeIdChunk(VX3DNode* node) : node(node) {}
    uint32_t getFormatId() const override { return chunkTag("NOID"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DNode> node;
};

// The part every key track shares: the node, and its keys read as one block.
class VX3DTrackChunkBase : public FileChunk {
public:
    explicit VX3DTrackChunkBase(VX3DNode* node) : node(node) {}

protected:
    // The reserved word and the key count, then count keys of keyBytes each into block,
    // checked against the chunk before anything is allocated. Returns the count.
    uint32_t readKeyBlock(File& file, uint32_t keyBytes, std::vector<uint8_t>& block);
    void writeKeyHeader(File& file, size_t count);

    VX3DRef<VX3DNode> node;
};

// POST and SCLT: position or scale keys (time, x, y, z).
class VX3DPosTrackChunk : public VX3DTrackChunkBase {
public:
    using VX3DTrackChunkBase::VX3DTrackChunkBase;
    uint32_t getFormatId() const override { return chunkTag("POST"); }
    void writeData(File& file) override;
    void readData(File& file) override;

protected:
    virtual std::vector<VX3DNode::VectorKey>& keys() const { return node->positionKeys; }
    virtual void setKeyCount(int count) const { node->setPositionKeyCount(count); }
};

class VX3DScaleTrackChunk : public VX3DPosTrackChunk {
public:
    using VX3DPosTrackChunk::VX3DPosTrackChunk;
    uint32_t getFormatId() const override { return chunkTag("SCLT"); }

protected:
    std::vector<VX3DNode::VectorKey>& keys() const override { return node->scaleKeys; }
    void setKeyCount(int count) const override { node->setScaleKeyCount(count); }
};

// ROTT: rotation keys (time, angle in radians, axis); the quaternion is rebuilt on reading.
class VX3DRotTrackChunk : public VX3DTrackChunkBase {
public:
    using VX3DTrackChunkBase::VX3DTrackChunkBase;
    uint32_t getFormatId() const override { return chunkTag("ROTT"); }
    void writeData(File& file) override;
    void readData(File& file) override;
};

// VIST: visibility keys (time, flag byte).
class VX3DVisibleTrackChunk : public VX3DTrackChunkBase {
public:
    using VX3DTrackChunkBase::VX3DTrackChunkBase;
    uint32_t getFormatId() const override { return chunkTag("VIST"); }
    void writeData(File& file) override;
    void readData(File& file) override;
};

// LMAP: every light map of the scene as a PNG image.
class VX3DLightMapsChunk : public FileChunk {
public:
    explicit VX3DLightMapsChunk(VX3DScene* scene) : scene(scene) {}
    uint32_t getFormatId() const override { return chunkTag("LMAP"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DScene> scene;
};

} // namespace vx3d::scenefile
