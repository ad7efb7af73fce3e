/*
 * Drives a whole progressive-mesh file: a header, then scene, sub-objects, collapses and settings
 * as child chunks. On writing, writeData puts the object at level 0 before the children go out,
 * and the destructor restores the old level, so the object stays at level 0 until the writer is
 * destroyed. On reading, createChildChunk makes the scene and hands out a reader per tag, and
 * finishRead then places the mesh nodes and checks the result as a whole. A second, smaller reader
 * takes the scene alone from the same format.
 */
#include "engine/render/VX3DProgMeshFile.h"

#include "engine/files/ChunkIO.h"
#include "engine/files/File.h"
#include "engine/files/FileIOException.h"
#include "engine/render/VX3DProgMeshChunks.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/scene/VX3DSceneFile.h"

using namespace vx3d::chunkedfile;
using namespace vx3d::progmeshfile;

namespace {

void readProgMeshHeader(vx3d::File& file) {
    uint8_t header[4];
    for (uint8_t& byte : header) {
        byte = readChunkUInt8(file);
    }
    if (header[0] != 0 && header[1] != 1) {
        throwFileIOException("Unknown file version");
    }
}

} // namespace

VX3DProgMeshFile::VX3DProgMeshFile(VX3DProgMeshObject* object, SceneCallback callback, void* callbackData)
    : object(object), callback(callback), callbackData(callbackData) {}

VX3DProgMeshFile::~VX3DProgMeshFile() {
    // A negative savedLevel means that writeData has not touched the level, so there is nothing to
    // restore.
    if (savedLevel >= 0) {
        object->setLevel(savedLevel);
    }
}

void VX3DProgMeshFile::writeData(vx3d::File& file) {
    if (object->getScene() == nullptr) {
        throwFileIOException("Scene chunk not present");
    }
    // Guarded so that a second call does not save the 0 set below as the level to restore.
    if (savedLevel < 0) {
        savedLevel = object->getLevel();
    }
    object->setLevel(0);
    const uint8_t header[4] = {0, 1, 0, 0};
    writeChunkBytes(file, header, sizeof header);
}

void VX3DProgMeshFile::readData(vx3d::File& file) { readProgMeshHeader(file); }

std::unique_ptr<FileChunk> VX3DProgMeshFile::createChildChunk(vx3d::File&, uint32_t tag, uint32_t) {
    switch (tag) {
    case VX3DSceneFile::kFormatId: {
        // Sub-objects point at the scene's meshes: a second scene would leave them dangling.
        if (object->getScene() != nullptr) {
            throwFileIOException("Scene chunk present twice");
        }
        auto* scene = new VX3DScene;
        object->setScene(scene);
        // Drops the creating reference; the object now keeps the scene alive.
        scene->release();
        return std::make_unique<VX3DSceneFile>(scene);
    }
    case chunkTag("PMSH"):
        if (object->getScene() == nullptr) {
            throwFileIOException("Scene chunk not present");
        }
        // Called before the sub-object reader exists, so the caller gets the scene before this
        // chunk's sub-objects refer to its meshes.
        if (callback != nullptr) {
            callback(object->getScene(), callbackData);
        }
        return std::make_unique<VX3DProgMeshesChunk>(object.get());
    case chunkTag("PMCL"):
        return std::make_unique<VX3DProgMeshCollapseChunk>(object.get());
    case chunkTag("PMDS"):
        return std::make_unique<VX3DProgMeshDistSettingsChunk>(object.get());
    default:
        return nullptr;
    }
}

std::unique_ptr<FileChunk> VX3DProgMeshFile::getChildChunk(vx3d::File&, int index) {
    // The order follows the references: sub-objects number the scene's meshes and materials, and
    // collapses number the sub-objects' groups.
    switch (index) {
    case 0: return std::make_unique<VX3DSceneFile>(object->getScene());
    case 1: return std::make_unique<VX3DProgMeshesChunk>(object.get());
    case 2: return std::make_unique<VX3DProgMeshCollapseChunk>(object.get());
    case 3: return std::make_unique<VX3DProgMeshDistSettingsChunk>(object.get());
    default: return nullptr;
    }
}

void VX3DProgMeshFile::finishRead(vx3d::File&) {
    VX3DScene* scene = object->getScene();
    // Without a scene there is nothing to draw, and instances would walk a missing scene.
    if (scene == nullptr) {
        throwFileIOException("Scene chunk not present");
    }
    for (VX3DMeshNode* node : scene->meshNodes) {
        if (node->mesh == nullptr) {
            continue;
        }
        const int meshIndex = scene->indexOfMesh(node->mesh);
        // Sub-objects pair with meshes by position: a node using the mesh at index 2 needs at
        // least three sub-objects.
        if (meshIndex < 0 || size_t(meshIndex) >= object->subObjects.size()) {
            throwFileIOException("Invalid mesh node count");
        }
        object->addCreationNodeObject(node, object->subObjects[size_t(meshIndex)]);
    }
    object->refreshBounds();
    // Left until the end, since the settings may come before the collapses in the file.
    if (const char* reason = object->checkSettingLevels()) {
        throwFileIOException(reason);
    }
}

VX3DSceneFromProgMeshFile::VX3DSceneFromProgMeshFile(VX3DScene* scene) : scene(scene) {}

void VX3DSceneFromProgMeshFile::readData(vx3d::File& file) { readProgMeshHeader(file); }

std::unique_ptr<FileChunk> VX3DSceneFromProgMeshFile::createChildChunk(vx3d::File&, uint32_t tag, uint32_t) {
    if (tag != VX3DSceneFile::kFormatId) {
        // Other chunks get no reader, so no sub-object or collapse is built.
        return nullptr;
    }
    return std::make_unique<VX3DSceneFile>(scene.get());
}
