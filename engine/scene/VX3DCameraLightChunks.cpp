// CAMR and LGHT: the own data of cameras and lights; their node data is in CAMN and LGHN.
#include "engine/files/ChunkIO.h"
#include "engine/scene/VX3DSceneChunks.h"

namespace vx3d::scenefile {

using namespace chunkedfile;

namespace {

// Taking the array by reference fixes its length at four, so a shorter field does not compile.
void writeFloats(File& file, const float (&values)[4]) {
    for (float value : values) {
        writeChunkFloat32(file, value);
    }
}

void readFloats(File& file, float (&values)[4]) {
    for (float& value : values) {
        value = readChunkFloat32(file);
    }
}

} // namespace

void VX3DCameraChunk::writeData(File& file) {
    writeChunkString(file, camera->cameraName.c_str());
    writeChunkMatrix4(file, camera->placement);
    // Reserved space: these 16 bytes are the four 32-bit reads at the end of readData, and the two
    // must change together.
    writeChunkZeros(file, 16);
}

void VX3DCameraChunk::readData(File& file) {
    readChunkString(file, camera->cameraName);
    camera->placement = readChunkMatrix4(file);
    for (int i = 0; i < 4; ++i) {
        readChunkUInt32(file);
    }
}

// Kind, cone angles, exponent, range and falloff are not stored, so after reading they keep
// whatever the light already held. The order of fields here must match readData, as nothing in the
// data names them.
void VX3DLightChunk::writeData(File& file) {
    const VX3DLight& l = *light.get();
    writeChunkString(file, l.lightName.c_str());
    writeFloats(file, l.position);
    writeFloats(file, l.ambient);
    writeFloats(file, l.diffuse);
    writeFloats(file, l.specular);
    writeChunkUInt8(file, l.isOn ? 1 : 0);
    writeChunkFloat32(file, l.intensity);
    writeChunkZeros(file, 48);
}

void VX3DLightChunk::readData(File& file) {
    VX3DLight& l = *light.get();
    readChunkString(file, l.lightName);
    readFloats(file, l.position);
    readFloats(file, l.ambient);
    readFloats(file, l.diffuse);
    readFloats(file, l.specular);
    // Any nonzero byte counts as on, though 1 is what gets written.
    l.isOn = readChunkUInt8(file) != 0;
    l.intensity = readChunkFloat32(file);
    // Twelve 32-bit reads consume the 48 zero bytes written last.
    for (int i = 0; i < 12; ++i) {
        readChunkUInt32(file);
    }
}

} // namespace vx3d::scenefile
