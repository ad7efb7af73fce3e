// LMAP: the scene's light maps, each stored as a PNG image.
#include <vector>

#include "engine/files/ChunkIO.h"
#include "engine/files/FileIOException.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/scene/VX3DSceneChunks.h"

namespace vx3d::scenefile {

using namespace chunkedfile;

namespace {

constexpr uint32_t kPNGKind = 1;
constexpr uint32_t kReservedBytes = 16;
constexpr uint32_t kEntryHeaderBytes = kReservedBytes + 8;  // reserved, kind, size

void readReserved(File& file) {
    for (uint32_t i = 0; i < kReservedBytes / 4; ++i) {
        readChunkUInt32(file);
    }
}

} // namespace

void VX3DLightMapsChunk::writeData(File& file) {
    writeChunkZeros(file, kReservedBytes);
    writeChunkUInt32(file, static_cast<uint32_t>(scene->lightMaps.size()));
    for (VX3DLightMap* lightMap : scene->lightMaps) {
        // A map whose image never decoded has nothing to encode: an empty entry keeps its
        // place in the list (materials refer to maps by position) and reads back as empty.
        intern::MemoryFile image;
        if (lightMap->bitmap.getPixels() != nullptr && !lightMap->writePNG(&image)) {
            throwFileIOException("Could not write data to file");
        }
        writeChunkZeros(file, kReservedBytes);
        writeChunkUInt32(file, kPNGKind);
        writeChunkUInt32(file, image.getSize());
        writeChunkBytes(file, image.getData(), image.getSize());
    }
    writeChunkZeros(file, kReservedBytes);
}

void VX3DLightMapsChunk::readData(File& file) {
    readReserved(file);
    const uint32_t count = readChunkUInt32(file);
    requireBytesLeft(file, count, kEntryHeaderBytes, kChunkUInt32ReadFailed);
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < count; ++i) {
        readReserved(file);
        const uint32_t kind = readChunkUInt32(file);
        const uint32_t size = readChunkUInt32(file);
        if (kind != kPNGKind) {
            skipChunkBytes(file, size);
            continue;
        }
        readBlock(file, size, 1, bytes, "Cannot read lightmap");
        auto image = intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), size, "lightmap.png", "lightmap.png");
        auto lightMap = newCounted<VX3DLightMap>(image.get());
        scene->addLightMap(lightMap.get());
    }
    readReserved(file);
}

} // namespace vx3d::scenefile
