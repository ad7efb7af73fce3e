#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/files/File.h"

class VX3DScene;

namespace vx3d {

// The model formats loadModel knows. The engine reads its own scene and progressive-mesh files;
// the other formats are read by readers that the import library plugs in at program start (the
// engine cannot link it: the import library links the engine). A plugged reader also takes the
// place of the engine's own for its format.
enum class ModelFormat { Scene, ProgressiveMesh, ThreeDS, ASE, LWO2, LWS };

// What a reader gets besides the (deciphered) file. scale already holds the inch multiplier
// where the format takes one; folder is the model file's own folder (LightWave formats look
// for their images there; empty for the others).
struct ModelReadRequest {
    std::string path;
    std::string folder;
    bool buildFlag = false;
    bool inchUnits = false;
    float scale = 1.0f;
    bool meshFlag = false;
};

// A reader builds a scene from the file and hands over its creation reference, or gives null
// and may leave a reason in error.
using ModelReader = std::function<VX3DScene*(File& file, const ModelReadRequest& request, std::string& error)>;

// Plugs a reader in for one format (an empty function takes it out again, which gives the
// engine's own formats back their own readers).
void setModelReader(ModelFormat format, ModelReader reader);
void clearModelReaders();

// Loads a model by the extension of its path, compared without regard to case: .vxm scene
// files, .vxpm progressive-mesh files, .3ds (plain), .msh and .msx (3DS through the first and
// second deciphering filter), .ase, .lwo and .lws. 3DS and ASE models in inch units are scaled
// by 0.0254 (metres per inch) on top of scale. Null for a path without an extension, a file
// that does not open, an extension with no reader plugged in (one log line) or a reader that
// fails (one log line with the reader's reason); nothing throws. The caller holds the creation reference of the scene.
VX3DScene* loadModel(const std::string& path, bool buildFlag, bool inchUnits, float scale, bool meshFlag);

} // namespace vx3d
