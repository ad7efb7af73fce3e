#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/VX3DRef.h"
#include "engine/files/ChunkedFile.h"

class VX3DProgMeshObject;
class VX3DScene;

// The progressive-mesh file (".vxpm", format id "VXPM"): the version bytes 0, 1, 0, 0, then the
// chunks VXSC (the embedded scene file, without its own frame), PMSH (one PMSO per mesh of the
// scene, in mesh order: the mesh's triangles grouped by material), PMCL (the collapse list) and
// PMDS (five distance settings). Other top-level chunks are skipped.
//
// Reading checks every mesh, material, vertex, corner, group and level index against its list
// and refuses the file with a text; writing needs no GL context.
class VX3DProgMeshFile : public vx3d::chunkedfile::ChunkedFile {
public:
    static constexpr uint32_t kFormatId = vx3d::chunkedfile::chunkTag("VXPM");
    // Called with the embedded scene once it is read, before any render state is made from its
    // materials, so the caller can recolour or retexture it.
    using SceneCallback = void (*)(VX3DScene* scene, void* data);

    // Holds a reference to the object while it exists.
    VX3DProgMeshFile(VX3DProgMeshObject* object, SceneCallback callback, void* callbackData);
    // A file that was written puts the object back at the level it had.
    ~VX3DProgMeshFile() override;

    uint32_t getFormatId() const override { return kFormatId; }
    // Writes the version bytes; the triangles are written at full detail, so the object's own
    // level goes to 0 until this file object is destroyed.
    void writeData(vx3d::File& file) override;
    void readData(vx3d::File& file) override;
    std::unique_ptr<FileChunk> createChildChunk(vx3d::File& file, uint32_t tag, uint32_t length) override;
    std::unique_ptr<FileChunk> getChildChunk(vx3d::File& file, int index) override;
    // Pairs each mesh node with the sub-object of its mesh and checks the distance levels.
    void finishRead(vx3d::File& file) override;

private:
    vx3d::VX3DRef<VX3DProgMeshObject> object;
    SceneCallback callback;
    void* callbackData;
    int savedLevel = -1;  // the level before writing; -1 when nothing was written
};

// Reads only the embedded scene of a progressive-mesh file into a scene: how the model loader
// opens ".vxpm" as a plain scene. Every other chunk is skipped.
class VX3DSceneFromProgMeshFile : public vx3d::chunkedfile::ChunkedFile {
public:
    explicit VX3DSceneFromProgMeshFile(VX3DScene* scene);

    uint32_t getFormatId() const override { return VX3DProgMeshFile::kFormatId; }
    void readData(vx3d::File& file) override;
    std::unique_ptr<FileChunk> createChildChunk(vx3d::File& file, uint32_t tag, uint32_t length) override;

private:
    vx3d::VX3DRef<VX3DScene> scene;
};
