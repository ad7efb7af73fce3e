/*
 * Reads and writes the sub-objects, collapses and distance settings of a progressive mesh through
 * one shared VX3DProgMeshObject. Writers turn pointers and absolute vertex indices into numbers;
 * readers load the numbers and leave most checks of the content to the object. The scene has to be
 * loaded before the sub-objects, and the sub-objects before the collapses, as each refers to the
 * one before. A reader that throws leaves what it has already added in the object.
 */
#include "engine/render/VX3DProgMeshChunks.h"

#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/files/ChunkIO.h"
#include "engine/files/FileIOException.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d::progmeshfile {

using namespace chunkedfile;

namespace {

// The smallest size of a group, with both lists empty; it serves to reject a group count that the
// rest of the file cannot hold before any group is built.
constexpr uint32_t kGroupHeaderBytes = 4 + 2 + 4;  // material, vertex count, triangle count
constexpr uint32_t kCollapseHeaderBytes = 4 + 4;   // change count, removal count
// Sub-object, group, corner number, then a 16-bit local vertex: 14 bytes.
constexpr uint32_t kChangeBytes = 4 + 4 + 4 + 2;
constexpr uint32_t kRemovalBytes = 4 + 4;
constexpr uint32_t kSettingBytes = 1 + 4 + 4;

// The object's checks return null for success or else a reason, which becomes an exception here.
void fail(const char* reason) {
    if (reason != nullptr) {
        throwFileIOException(reason);
    }
}

// A 1-based number from the file as an index into a list of count, or -1.
int64_t indexOf(uint32_t number, size_t count) {
    // With a count of 3, number 3 gives 2, while 0 and 4 give -1. The 64-bit result holds any
    // 32-bit number less one.
    return number >= 1 && number <= count ? int64_t(number) - 1 : -1;
}

} // namespace

// --- PMSH ---

std::unique_ptr<FileChunk> VX3DProgMeshesChunk::createChildChunk(File&, uint32_t tag, uint32_t) {
    if (tag != chunkTag("PMSO")) {
        return nullptr;
    }
    // The index is -1 because readData appends its own sub-object and does not look at it.
    return std::make_unique<VX3DProgMeshSubObjectChunk>(object.get(), -1);
}

std::unique_ptr<FileChunk> VX3DProgMeshesChunk::getChildChunk(File&, int index) {
    if (index < 0 || size_t(index) >= object->subObjects.size()) {
        return nullptr;
    }
    return std::make_unique<VX3DProgMeshSubObjectChunk>(object.get(), index);
}

// --- PMSO ---

void VX3DProgMeshSubObjectChunk::writeData(File& file) {
    const VX3DScene& scene = *object->getScene();
    const ProgMeshSubObject& subObject = *object->subObjects[size_t(index)];
    // Mesh and material numbers are written 1-based, the form indexOf expects; 0 is refused on
    // reading.
    writeChunkUInt32(file, uint32_t(scene.indexOfMesh(subObject.mesh) + 1));
    writeChunkUInt32(file, uint32_t(subObject.groups.size()));
    std::vector<uint8_t> block;
    for (const ProgMeshGroup* group : subObject.groups) {
        writeChunkUInt32(file, uint32_t(scene.indexOfMaterial(group->material.get()) + 1));
        writeChunkUInt16(file, uint16_t(group->vertices.size()));
        block.resize(group->vertices.size() * 4);
        for (size_t j = 0; j < group->vertices.size(); ++j) {
            storeUInt32BE(&block[j * 4], uint32_t(group->vertices[j]));
        }
        writeChunkBytes(file, block.data(), block.size());
        writeChunkUInt32(file, uint32_t(group->triangles.size()));
        block.resize(group->triangles.size() * 6);
        uint8_t* p = block.data();
        for (const ProgMeshTriangle& triangle : group->triangles) {
            for (uint16_t corner : triangle.arrayIndices) {
                // Corners are stored relative to the group's first vertex, high byte first: corner
                // 560 in a group starting at 300 becomes 260, stored as 1, 4.
                p[0] = uint8_t((corner - group->firstVertex) >> 8);
                p[1] = uint8_t(corner - group->firstVertex);
                p += 2;
            }
        }
        writeChunkBytes(file, block.data(), block.size());
    }
}

void VX3DProgMeshSubObjectChunk::readData(File& file) {
    VX3DScene& scene = *object->getScene();
    const int64_t meshIndex = indexOf(readChunkUInt32(file), scene.meshes.size());
    if (meshIndex < 0) {
        throwFileIOException("Invalid mesh index");
    }
    VX3DMesh* mesh = scene.meshes[size_t(meshIndex)];
    // Appended in file order, which matters: VX3DProgMeshFile::finishRead pairs sub-objects with
    // the scene's meshes by position.
    ProgMeshSubObject* subObject = object->addSubObject(mesh);
    const bool scaled = scene.isMeshScaled(mesh);
    const uint32_t groupCount = readChunkUInt32(file);
    requireBytesLeft(file, groupCount, kGroupHeaderBytes, kChunkUInt32ReadFailed);
    std::vector<uint8_t> block;
    for (uint32_t g = 0; g < groupCount; ++g) {
        const int64_t materialIndex = indexOf(readChunkUInt32(file), scene.materials.size());
        if (materialIndex < 0) {
            throwFileIOException("Invalid mat index");
        }
        const uint16_t vertexCount = readChunkUInt16(file);
        readBlock(file, vertexCount, 4, block, kChunkUInt32ReadFailed);
        std::vector<int32_t> vertices(vertexCount);
        for (size_t j = 0; j < vertices.size(); ++j) {
            // A value of 2^31 or more turns negative here; the list is checked before a group is
            // made from it.
            vertices[j] = int32_t(loadUInt32BE(&block[j * 4]));
        }
        // Has to come before addGroup, which is given the list by move, and before geometry is
        // built from these indices.
        fail(VX3DProgMeshObject::checkGroupVertices(*mesh, vertices));
        ProgMeshGroup* group =
            object->addGroup(subObject, scene.materials[size_t(materialIndex)], std::move(vertices), 0);
        object->buildGroupGeometry(*group, scaled);

        const uint32_t triangleCount = readChunkUInt32(file);
        readBlock(file, triangleCount, 6, block, kChunkByteReadFailed);
        std::vector<uint16_t> corners(size_t(triangleCount) * 3);
        for (size_t c = 0; c < corners.size(); ++c) {
            corners[c] = loadUInt16BE(&block[c * 2]);
        }
        fail(VX3DProgMeshObject::setGroupTriangles(*group, corners.data(), triangleCount));
    }
}

// --- PMCL ---

void VX3DProgMeshCollapseChunk::writeData(File& file) {
    writeChunkUInt32(file, uint32_t(object->collapses.size()));
    std::vector<uint8_t> block;
    for (const ProgMeshCollapse& collapse : object->collapses) {
        writeChunkUInt32(file, uint32_t(collapse.changes.size()));
        block.resize(collapse.changes.size() * kChangeBytes);
        uint8_t* p = block.data();
        for (const ProgMeshVertexChange& change : collapse.changes) {
            int subObject = 0, group = 0;
            object->locateGroup(change.group, subObject, group);
            storeUInt32BE(p, uint32_t(subObject));
            storeUInt32BE(p + 4, uint32_t(group));
            // Triangle and corner share one number: triangle 4, corner 2 gives 14. Sub-object and
            // group go out as locateGroup gives them, without the 1 added to mesh and material
            // numbers.
            storeUInt32BE(p + 8, uint32_t(change.triangle * 3 + change.corner));
            const uint16_t local = uint16_t(change.newIndex - change.group->firstVertex);
            p[12] = uint8_t(local >> 8);
            p[13] = uint8_t(local);
            p += kChangeBytes;
        }
        writeChunkBytes(file, block.data(), block.size());
        writeChunkUInt32(file, uint32_t(collapse.removals.size()));
        block.resize(collapse.removals.size() * kRemovalBytes);
        p = block.data();
        for (const ProgMeshTriangleRemoval& removal : collapse.removals) {
            int subObject = 0, group = 0;
            object->locateGroup(removal.group, subObject, group);
            storeUInt32BE(p, uint32_t(subObject));
            storeUInt32BE(p + 4, uint32_t(group));
            p += kRemovalBytes;
        }
        writeChunkBytes(file, block.data(), block.size());
    }
}

void VX3DProgMeshCollapseChunk::readData(File& file) {
    const uint32_t count = readChunkUInt32(file);
    requireBytesLeft(file, count, kCollapseHeaderBytes, kChunkUInt32ReadFailed);
    std::vector<uint8_t> block;
    // Reused for each collapse; both lists are resized and overwritten in full before addCollapse
    // sees them.
    ProgMeshCollapseSource source;
    for (uint32_t c = 0; c < count; ++c) {
        const uint32_t changeCount = readChunkUInt32(file);
        readBlock(file, changeCount, kChangeBytes, block, kChunkUInt32ReadFailed);
        source.changes.resize(changeCount);
        for (uint32_t i = 0; i < changeCount; ++i) {
            const uint8_t* p = &block[size_t(i) * kChangeBytes];
            // Still plain numbers from the file; addCollapse has to resolve them to groups, so
            // these must be loaded already.
            source.changes[i] = {loadUInt32BE(p), loadUInt32BE(p + 4), loadUInt32BE(p + 8), loadUInt16BE(p + 12)};
        }
        const uint32_t removalCount = readChunkUInt32(file);
        readBlock(file, removalCount, kRemovalBytes, block, kChunkUInt32ReadFailed);
        source.removals.resize(removalCount);
        for (uint32_t i = 0; i < removalCount; ++i) {
            const uint8_t* p = &block[size_t(i) * kRemovalBytes];
            source.removals[i] = {loadUInt32BE(p), loadUInt32BE(p + 4)};
        }
        fail(object->addCollapse(source));
    }
}

// --- PMDS ---

void VX3DProgMeshDistSettingsChunk::writeData(File& file) {
    writeChunkUInt32(file, VX3DProgMeshObject::kSettingCount);
    for (const ProgMeshDistSetting& setting : object->settings) {
        writeChunkUInt8(file, setting.enabled ? 1 : 0);
        writeChunkUInt32(file, uint32_t(setting.level));
        writeChunkFloat32(file, setting.distance);
    }
}

void VX3DProgMeshDistSettingsChunk::readData(File& file) {
    const uint32_t count = readChunkUInt32(file);
    requireBytesLeft(file, count, kSettingBytes, kChunkByteReadFailed);
    for (uint32_t i = 0; i < count; ++i) {
        const bool enabled = readChunkUInt8(file) != 0;
        const int32_t level = int32_t(readChunkUInt32(file));
        const float distance = readChunkFloat32(file);
        // The first setting must be enabled; later ones may be off.
        if (i == 0 && !enabled) {
            throwFileIOException("Invalid dist setting\n");
        }
        // Entries past the fifth are still read, which keeps the file position right, but dropped.
        // With fewer than five, the remaining settings keep their values. The level is stored
        // unchecked here; VX3DProgMeshFile::finishRead has the object check it.
        if (i < uint32_t(VX3DProgMeshObject::kSettingCount)) {
            object->settings[i] = {level, distance, enabled};
        }
    }
}

} // namespace vx3d::progmeshfile
