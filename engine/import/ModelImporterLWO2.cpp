/*
 * Parses an LWO2 file into a temporary model and builds the scene from it; a failed read returns
 * null.
 */
#include "engine/import/ModelImporterLWO2.h"

#include "engine/import/ReaderLWO2.h"
#include "engine/import/SceneBuilderLWO2.h"

namespace vx3d {

VX3DScene* loadLWO2Model(File& file, const ModelReadRequest& request, std::string& error) {
    const std::unique_ptr<Model_LWO2> model = readLWO2(&file, &error);
    if (!model) return nullptr;
    return buildSceneFromLWO2(*model, request.folder, -1, request.scale);
}

} // namespace vx3d
