/*
 * Maps a scene onto the top level of its chunk tree and back. Reading turns each known tag into a
 * chunk object, and cameras and lights join the scene as soon as their tag is met. Writing asks
 * for children by a running index that is split over the scene's lists. Light-map links are made
 * only when the whole tree has been read, because the LMAP chunk is written after the materials
 * that refer to it.
 */
#include "engine/scene/VX3DSceneFile.h"

#include "engine/files/ChunkIO.h"
#include "engine/files/File.h"
#include "engine/files/FileIOException.h"
#include "engine/platform/PathHelpers.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/scene/VX3DSceneChunks.h"

using namespace vx3d::chunkedfile;
using namespace vx3d::scenefile;

VX3DSceneFile::VX3DSceneFile(VX3DScene* scene) : scene(scene) {}

void VX3DSceneFile::writeData(vx3d::File& file) {
    const uint8_t header[4] = {0, 3, 0, 0};
    writeChunkBytes(file, header, sizeof header);
}

void VX3DSceneFile::readData(vx3d::File& file) {
    uint8_t header[4];
    for (uint8_t& byte : header) {
        byte = readChunkUInt8(file);
    }
    if (header[0] != 0 && header[1] != 3) {
        throwFileIOException("Unknown scene version");
    }
}

std::unique_ptr<FileChunk> VX3DSceneFile::createChildChunk(vx3d::File&, uint32_t tag, uint32_t) {
    VX3DScene* target = scene.get();
    switch (tag) {
    case chunkTag("MATS"):
        return std::make_unique<VX3DMaterialsChunk>(target);
    case chunkTag("CAMR"): {
        // The id the scene hands out is dropped again: the camera's CAMN decides it, and one
        // without gets a fresh id when the nodes are finished.
        auto camera = newCounted<VX3DCamera>();
        target->addCamera(camera.get());
        camera->id = 0;
        target->nodeIdChanged(camera.get());
        return std::make_unique<VX3DCameraChunk>(camera.get());
    }
    case chunkTag("LGHT"): {
        auto light = newCounted<VX3DLight>();
        // The order of these calls matters: the k-th LGHN chunk is later matched to the k-th light
        // in the list.
        target->addLight(light.get());
        light->id = 0;
        target->nodeIdChanged(light.get());
        return std::make_unique<VX3DLightChunk>(light.get());
    }
    case chunkTag("MSHS"):
        return std::make_unique<VX3DMeshesChunk>(target);
    case chunkTag("NODS"):
        return std::make_unique<VX3DNodesChunk>(target);
    case chunkTag("LMAP"):
        return std::make_unique<VX3DLightMapsChunk>(target);
    default:
        return nullptr;
    }
}

std::unique_ptr<FileChunk> VX3DSceneFile::getChildChunk(vx3d::File&, int index) {
    VX3DScene* source = scene.get();
    const int cameras = static_cast<int>(source->cameras.size());
    const int lights = static_cast<int>(source->lights.size());
    if (index == 0) {
        return std::make_unique<VX3DMaterialsChunk>(source);
    }
    // With 2 cameras and 1 light, index 0 is MATS, 1 and 2 are CAMR, 3 is LGHT, 4 is MSHS, 5 is
    // NODS, 6 is LMAP, and 7 gives null. Cameras and lights must precede NODS, whose CAMN and LGHN
    // children refer to them by position.
    index -= 1;
    if (index < cameras) {
        return std::make_unique<VX3DCameraChunk>(source->cameras[size_t(index)]);
    }
    index -= cameras;
    if (index < lights) {
        return std::make_unique<VX3DLightChunk>(source->lights[size_t(index)]);
    }
    switch (index - lights) {
    case 0: return std::make_unique<VX3DMeshesChunk>(source);
    case 1: return std::make_unique<VX3DNodesChunk>(source);
    case 2: return std::make_unique<VX3DLightMapsChunk>(source);
    default: return nullptr;
    }
}

void VX3DSceneFile::finishRead(vx3d::File& file) {
    VX3DScene* target = scene.get();
    std::string folder;
    vx3d::system::getDirectoryPart(file.getPath(), folder);
    // Appending leaves folders already listed ahead of this one in a texture search.
    target->addSearchPath(folder, false);
    const int32_t lightMapCount = static_cast<int32_t>(target->lightMaps.size());
    for (VX3DMaterial* material : target->materials) {
        const int32_t index = material->lightMapIndex;
        // Stored indices are 1-based: with 3 light maps, index 3 picks lightMaps[2], while 0, 4
        // and negative values set nothing.
        if (index >= 1 && index <= lightMapCount) {
            material->setLightMap(target->lightMaps[size_t(index - 1)]);
        }
        // Cleared even when out of range, so that a later load into the same scene does not
        // resolve it again.
        material->lightMapIndex = 0;
    }
}

int VX3DScene::load(vx3d::File* file) {
    if (file == nullptr) {
        return -1;
    }
    VX3DSceneFile sceneFile(this);
    return sceneFile.load(*file);
}
