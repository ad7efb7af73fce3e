// MATS and MATL: the scene's materials.
#include "engine/files/ChunkIO.h"
#include "engine/scene/VX3DSceneChunks.h"

namespace vx3d::scenefile {

using namespace chunkedfile;

namespace {

// The file holds this many map slots, each a string and then kSlotParameterBytes bytes, so
// changing either constant shifts every field that follows.
constexpr int kMapSlotCount = 12;
constexpr uint32_t kSlotParameterBytes = 16;
constexpr int kTextureSlot = 0;
constexpr int kBumpSlot = 2;
constexpr int kEnvironmentSlot = 4;

// Byte 0 goes into the low eight bits, so {0x10, 0x20, 0x30, 0xFF} packs to 0xFF302010;
// unpackColour reverses it. Each byte is widened before its shift, since a plain uint8_t would
// become a signed int and a shift by 24 could reach its sign bit.
uint32_t packColour(const uint8_t (&colour)[4]) {
    return uint32_t{colour[0]} | uint32_t{colour[1]} << 8 | uint32_t{colour[2]} << 16 | uint32_t{colour[3]} << 24;
}

void unpackColour(uint32_t packed, uint8_t (&colour)[4]) {
    for (int i = 0; i < 4; ++i) {
        colour[i] = static_cast<uint8_t>(packed >> (8 * i));
    }
}

// 1-based position of the material's light map in the scene's list; 0 when it has none or the
// map is not in the list.
uint32_t lightMapNumber(const VX3DScene& scene, const VX3DMaterial& material) {
    for (size_t i = 0; i < scene.lightMaps.size(); ++i) {
        // Without the null test, a material that has no light map would match a null entry in the
        // list.
        if (material.lightMap != nullptr && scene.lightMaps[i] == material.lightMap) {
            return static_cast<uint32_t>(i + 1);
        }
    }
    return 0;
}

} // namespace

std::unique_ptr<FileChunk> VX3DMaterialsChunk::createChildChunk(File&, uint32_t tag, uint32_t) {
    if (tag != chunkTag("MATL")) {
        return nullptr;
    }
    auto material = newCounted<VX3DMaterial>();
    // The material joins the scene before its chunk is filled in; triangles later find it by its
    // position in scene->materials.
    scene->addMaterial(material.get());
    return std::make_unique<VX3DMaterialChunk>(scene.get(), material.get());
}

std::unique_ptr<FileChunk> VX3DMaterialsChunk::getChildChunk(File&, int index) {
    if (index < 0 || size_t(index) >= scene->materials.size()) {
        return nullptr;
    }
    return std::make_unique<VX3DMaterialChunk>(scene.get(), scene->materials[size_t(index)]);
}

void VX3DMaterialChunk::writeData(File& file) {
    const VX3DMaterial& m = *material.get();
    writeChunkString(file, m.getName().c_str());
    writeChunkUInt32(file, m.flags);
    // Holds the place of a value that readData reads and drops.
    writeChunkUInt32(file, 0);
    // The file's colour order: diffuse, specular, ambient, blend.
    writeChunkUInt32(file, packColour(m.diffuse));
    writeChunkUInt32(file, packColour(m.specular));
    writeChunkUInt32(file, packColour(m.ambient));
    writeChunkUInt32(file, packColour(m.blendColour));
    writeChunkUInt16(file, m.shininess);
    writeChunkUInt32(file, lightMapNumber(*scene.get(), m));
    writeChunkZeros(file, 124);
    for (int slot = 0; slot < kMapSlotCount; ++slot) {
        // Zeroed for each slot, so whatever a slot does not set goes out as 0 and nothing carries
        // over from the slot before.
        uint8_t parameters[kSlotParameterBytes] = {};
        const char* name = "";
        if (slot == kTextureSlot) {
            name = m.getTextureMaps().c_str();
            parameters[0] = 0xFF;
        } else if (slot == kBumpSlot) {
            name = m.getBumpMap().c_str();
            storeChunkFloat32(parameters, m.bumpStrength);
        } else if (slot == kEnvironmentSlot) {
            name = m.getEnvironmentMap().c_str();
            parameters[0] = m.environmentStrength;
        }
        // Slots without a use here are still written, with an empty name and zero parameters,
        // because readData finds a slot only by counting.
        writeChunkString(file, name);
        writeChunkBytes(file, parameters, sizeof parameters);
    }
    writeChunkZeros(file, 128);
}

void VX3DMaterialChunk::readData(File& file) {
    VX3DMaterial& m = *material.get();
    std::string text;
    readChunkString(file, text);
    m.setName(text);
    m.flags = readChunkUInt32(file);
    readChunkUInt32(file);
    unpackColour(readChunkUInt32(file), m.diffuse);
    unpackColour(readChunkUInt32(file), m.specular);
    unpackColour(readChunkUInt32(file), m.ambient);
    unpackColour(readChunkUInt32(file), m.blendColour);
    m.shininess = static_cast<uint8_t>(readChunkUInt16(file));
    // Kept until the root is finished, when the light maps have been read.
    m.lightMapIndex = static_cast<int32_t>(readChunkUInt32(file));
    skipChunkBytes(file, 124);
    for (int slot = 0; slot < kMapSlotCount; ++slot) {
        // The name is read for every slot, used or not, since its length decides where the
        // parameters begin.
        readChunkString(file, text);
        if (slot == kTextureSlot) {
            m.setTextureMap(text);
            skipChunkBytes(file, kSlotParameterBytes);
        } else if (slot == kBumpSlot) {
            m.setBumpMap(text);
            m.bumpStrength = readChunkFloat32(file);
            // The float took 4 of the 16 bytes, so 12 remain; the environment slot reads 1 and
            // skips 15. Each branch must use up the full 16, or the next name is read from the
            // wrong place.
            skipChunkBytes(file, kSlotParameterBytes - 4);
        } else if (slot == kEnvironmentSlot) {
            m.environmentStrength = readChunkUInt8(file);
            m.setEnvironmentMap(text);
            skipChunkBytes(file, kSlotParameterBytes - 1);
        } else {
            skipChunkBytes(file, kSlotParameterBytes);
        }
    }
    skipChunkBytes(file, 128);
}

} // namespace vx3d::scenefile
