#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/VX3DRef.h"
#include "engine/files/ChunkedFile.h"

class VX3DScene;

// The engine's own model file (".vxm", format id "VXSC"): a chunk tree holding one scene's
// materials, cameras, lights, meshes, nodes with their key tracks and light-map images. The
// root is bound to one scene: loading reads into it, saving writes it out. A progressive-mesh
// file embeds the same root as a child chunk tagged "VXSC", read and written the same way.
//
// Root children, in the order written: MATS, one CAMR per camera, one LGHT per light, MSHS,
// NODS, LMAP. Readers refuse indices outside their lists with the file's error texts, so no
// reader ever indexes past a vertex, material or node list.
class VX3DSceneFile : public vx3d::chunkedfile::ChunkedFile {
public:
    static constexpr uint32_t kFormatId = vx3d::chunkedfile::chunkTag("VXSC");

    // Holds one reference to the scene while it exists.
    explicit VX3DSceneFile(VX3DScene* scene);

    uint32_t getFormatId() const override { return kFormatId; }
    // The four header bytes 0, 3, 0, 0.
    void writeData(vx3d::File& file) override;
    // "Unknown scene version" unless byte 0 is 0 or byte 1 is 3.
    void readData(vx3d::File& file) override;
    std::unique_ptr<FileChunk> createChildChunk(vx3d::File& file, uint32_t tag, uint32_t length) override;
    std::unique_ptr<FileChunk> getChildChunk(vx3d::File& file, int index) override;
    // Appends the file's folder to the scene's search paths, then gives every material the
    // light map its index names (none for an index outside the list) and clears the indices.
    void finishRead(vx3d::File& file) override;

private:
    vx3d::VX3DRef<VX3DScene> scene;
};
