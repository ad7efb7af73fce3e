// MSHS and MESH: the scene's meshes. Vertices and triangles are read and written as one block
// each, so a large mesh costs a few calls instead of one per value.
#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/files/ChunkIO.h"
#include "engine/files/FileIOException.h"
#include "engine/scene/VX3DSceneChunks.h"

namespace vx3d::scenefile {

using namespace chunkedfile;

namespace {

// Sizes in the file: ten 4-byte floats and a 4-byte colour make 44. storeVertex and loadVertex
// convert value by value, so the two must keep the same field order, whatever the layout of Vertex
// in memory.
constexpr uint32_t kVertexBytes = 44;    // position, normal, two (u, v) pairs, colour
constexpr uint32_t kTriangleBytes = 16;  // three vertex indices and a material number

void storeVertex(uint8_t* p, const VX3DMesh::Vertex& v) {
    const float values[10] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                              v.normal.z, v.texCoord[0], v.texCoord[1], v.texCoord2[0], v.texCoord2[1]};
    for (float value : values) {
        storeChunkFloat32(p, value);
        p += 4;
    }
    // After ten steps of 4, p stands at byte 40, the last four bytes of the record.
    storeUInt32BE(p, v.colour);
}

void loadVertex(const uint8_t* p, VX3DMesh::Vertex& v) {
    float values[10];
    for (float& value : values) {
        value = loadChunkFloat32(p);  // every float finite, positions above all
        p += 4;
    }
    v.position = Vector3(values[0], values[1], values[2]);
    v.normal = Vector3(values[3], values[4], values[5]);
    v.texCoord[0] = values[6];
    v.texCoord[1] = values[7];
    v.texCoord2[0] = values[8];
    v.texCoord2[1] = values[9];
    v.colour = loadUInt32BE(p);
}

} // namespace

std::unique_ptr<FileChunk> VX3DMeshesChunk::createChildChunk(File&, uint32_t tag, uint32_t) {
    if (tag != chunkTag("MESH")) {
        return nullptr;
    }
    auto mesh = newCounted<VX3DMesh>();
    scene->addMesh(mesh.get());
    return std::make_unique<VX3DMeshChunk>(scene.get(), mesh.get());
}

std::unique_ptr<FileChunk> VX3DMeshesChunk::getChildChunk(File&, int index) {
    if (index < 0 || size_t(index) >= scene->meshes.size()) {
        return nullptr;
    }
    return std::make_unique<VX3DMeshChunk>(scene.get(), scene->meshes[size_t(index)]);
}

void VX3DMeshChunk::writeData(File& file) {
    const VX3DMesh& m = *mesh.get();
    writeChunkString(file, m.getName().c_str());
    // A negative count is written as 0 instead of turning into a huge unsigned number.
    const uint32_t vertexCount = m.vertexCount > 0 ? uint32_t(m.vertexCount) : 0;
    writeChunkUInt32(file, vertexCount);
    std::vector<uint8_t> block(size_t(vertexCount) * kVertexBytes);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        storeVertex(&block[size_t(i) * kVertexBytes], m.vertices[i]);
    }
    writeChunkBytes(file, block.data(), block.size());

    // Only the first group's triangles go into the file; its strips and the groups further down
    // the chain are not written.
    const VX3DMesh::FaceGroup& group = m.firstFaceGroup;
    const uint32_t triangleCount = group.triangleCount > 0 ? uint32_t(group.triangleCount) : 0;
    writeChunkUInt32(file, triangleCount);
    block.assign(size_t(triangleCount) * kTriangleBytes, 0);
    for (uint32_t i = 0; i < triangleCount; ++i) {
        const VX3DMesh::Triangle& t = group.triangles[i];
        uint8_t* p = &block[size_t(i) * kTriangleBytes];
        for (int corner = 0; corner < 3; ++corner) {
            storeUInt32BE(p + 4 * corner, t.indices[corner]);
        }
        // The position in the scene's material list plus one, which readData undoes with material
        // - 1; the list order therefore has to be the same when the file is read.
        storeUInt32BE(p + 12, uint32_t(scene->indexOfMaterial(t.material) + 1));
    }
    writeChunkBytes(file, block.data(), block.size());
}

// Counts are checked against the bytes left before anything is allocated, and every vertex
// index against the vertex count: the mesh builder, the tangents and the collision mesh index
// the vertices with them unchecked.
void VX3DMeshChunk::readData(File& file) {
    VX3DMesh& m = *mesh.get();
    std::string name;
    readChunkString(file, name);
    m.setName(name);

    const uint32_t vertexCount = readChunkUInt32(file);
    std::vector<uint8_t> block;
    // This has to come before setVertexCount: a count larger than the remaining bytes can hold is
    // refused here, before it is cast to int or used as an array size.
    readBlock(file, vertexCount, kVertexBytes, block, kChunkFloatReadFailed);
    m.setVertexCount(static_cast<int>(vertexCount), false);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        loadVertex(&block[size_t(i) * kVertexBytes], m.vertices[i]);
    }

    const uint32_t triangleCount = readChunkUInt32(file);
    // The same buffer is refilled, so the vertices must have been unpacked by now.
    readBlock(file, triangleCount, kTriangleBytes, block, kChunkUInt32ReadFailed);
    VX3DMesh::FaceGroup& group = m.firstFaceGroup;
    group.setTriangleCount(static_cast<int>(triangleCount), false);
    // Triangles are tied to their materials at once, unlike a material's light map number, which
    // is kept for later. The scene's materials must therefore be loaded before its meshes; with an
    // empty list every triangle is refused.
    const size_t materialCount = scene->materials.size();
    for (uint32_t i = 0; i < triangleCount; ++i) {
        const uint8_t* p = &block[size_t(i) * kTriangleBytes];
        VX3DMesh::Triangle& t = group.triangles[i];
        for (int corner = 0; corner < 3; ++corner) {
            t.indices[corner] = loadUInt32BE(p + 4 * corner);
            // With 4 vertices, 0 to 3 pass and 4 is refused; without vertices no triangle can
            // pass.
            if (t.indices[corner] >= vertexCount) {
                throwFileIOException("Invalid vertex index");
            }
        }
        const uint32_t material = loadUInt32BE(p + 12);
        // Zero is refused as well, as material - 1 would wrap around. With 3 materials the numbers
        // 1 to 3 are valid, and 3 selects materials[2].
        if (material == 0 || material > materialCount) {
            throwFileIOException("Invalid material index");
        }
        t.setMaterial(scene->materials[material - 1]);
    }
}

} // namespace vx3d::scenefile
