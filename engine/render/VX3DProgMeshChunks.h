#pragma once
// The chunks of the progressive-mesh file below its root (VX3DProgMeshFile.h).
#include <cstdint>
#include <memory>

#include "engine/core/VX3DRef.h"
#include "engine/files/FileChunk.h"
#include "engine/render/VX3DProgMeshObject.h"

namespace vx3d::progmeshfile {

using chunkedfile::chunkTag;
using chunkedfile::FileChunk;

// PMSH: one PMSO per sub-object.
class VX3DProgMeshesChunk : public FileChunk {
public:
    explicit VX3DProgMeshesChunk(VX3DProgMeshObject* object) : object(object) {}
    uint32_t getFormatId() const override { return chunkTag("PMSH"); }
    std::unique_ptr<FileChunk> createChildChunk(File& file, uint32_t tag, uint32_t length) override;
    std::unique_ptr<FileChunk> getChildChunk(File& file, int index) override;

private:
    VX3DRef<VX3DProgMeshObject> object;
};

// PMSO: one mesh's groups: material, vertex list and triangles in local vertex indices.
class VX3DProgMeshSubObjectChunk : public FileChunk {
public:
    // index: the sub-object to write; reading appends a new one.
    VX3DProgMeshSubObjectChunk(VX3DProgMeshObject* object, int index) : object(object), index(index) {}
    uint32_t getFormatId() const override { return chunkTag("PMSO"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DProgMeshObject> object;
    int index;
};

// PMCL: the collapses, each a list of corner changes and a list of triangle removals.
class VX3DProgMeshCollapseChunk : public FileChunk {
public:
    explicit VX3DProgMeshCollapseChunk(VX3DProgMeshObject* object) : object(object) {}
    uint32_t getFormatId() const override { return chunkTag("PMCL"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DProgMeshObject> object;
};

// PMDS: the (enabled, level, distance) settings; five are written, the first five are kept.
class VX3DProgMeshDistSettingsChunk : public FileChunk {
public:
    explicit VX3DProgMeshDistSettingsChunk(VX3DProgMeshObject* object) : object(object) {}
    uint32_t getFormatId() const override { return chunkTag("PMDS"); }
    void writeData(File& file) override;
    void readData(File& file) override;

private:
    VX3DRef<VX3DProgMeshObject> object;
};

} // namespace vx3d::progmeshfile
