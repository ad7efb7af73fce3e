#include "engine/import/ModelImporters.h"

#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporterLWO2.h"
#include "engine/import/ReaderASE.h"
#include "engine/import/ReaderLWS.h"
#include "engine/import/Reader3DS.h"
#include "engine/import/SceneBuilder3DS.h"
#include "engine/import/SceneBuilderASE.h"
#include "engine/import/SceneBuilderLWS.h"

namespace vx3d {
namespace {

// .3ds, .msh and .msx: the loader has deciphered the file and applied the inch scale; the
// build flag animates, inch units also take the file's master scale, the mesh flag applies the
// file's transforms.
VX3DScene* load3DS(File& file, const ModelReadRequest& request, std::string& error) {
    const std::unique_ptr<Scene_3DS> model = read3DS(&file, &error);
    if (!model) return nullptr;
    return buildSceneFrom3DS(request.path, *model, request.buildFlag, request.inchUnits, request.scale,
                             request.meshFlag);
}

// .ase: the loader has applied the inch scale; the build flag animates.
VX3DScene* loadASE(File& file, const ModelReadRequest& request, std::string& error) {
    const std::unique_ptr<Scene_ASE> model = readASE(&file, &error);
    if (!model) return nullptr;
    return buildSceneFromASE(request.path, *model, request.buildFlag, request.scale);
}

// .lws: the objects it names and their textures are looked for in the scene file's folder.
VX3DScene* loadLWS(File& file, const ModelReadRequest& request, std::string& error) {
    const std::unique_ptr<Scene_LWS3> model = readLWS(&file, &error);
    if (!model) return nullptr;
    return buildSceneFromLWS(*model, request.folder, request.scale);
}

} // namespace

void registerModelImporters() {
    setModelReader(ModelFormat::ThreeDS, load3DS);
    setModelReader(ModelFormat::LWO2, loadLWO2Model);
    setModelReader(ModelFormat::ASE, loadASE);
    setModelReader(ModelFormat::LWS, loadLWS);
}

} // namespace vx3d
