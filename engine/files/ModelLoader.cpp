/*
 * Turns a model path into a scene. The extension picks a row of a fixed table, and the row picks
 * the reader, a deciphering wrapper where one is needed, and how the scale is worked out. Readers
 * plugged in from outside sit in one process-wide map that is searched before the engine's own
 * two, so a reader has to be plugged in before the load that needs it.
 */
#include "engine/files/ModelLoader.h"

#include <map>

#include "engine/files/DataFile.h"
#include "engine/files/DataName.h"
#include "engine/files/DecryptorExtensions.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/VX3DProgMeshFile.h"
#include "engine/scene/VX3DScene.h"
#include "engine/scene/VX3DSceneFile.h"

namespace vx3d {
namespace {

constexpr double kMetresPerInch = 0.0254;

struct ModelExtension {
    const char* extension;  // lower case, with its dot
    ModelFormat format;
    CipherScheme scheme;
    bool inchScale;    // scale by kMetresPerInch when the model is in inches
    bool passFolder;   // the reader gets the model's folder for its images
};

// Several extensions may share a format: .3ds, .msh and .msx all reach the ThreeDS reader and
// differ only in the deciphering put before it.
const ModelExtension kModelExtensions[] = {
    {".vxm", ModelFormat::Scene, CipherScheme::None, false, false},
    {".vxpm", ModelFormat::ProgressiveMesh, CipherScheme::None, false, false},
    {".3ds", ModelFormat::ThreeDS, CipherScheme::None, true, false},
    {".msh", ModelFormat::ThreeDS, CipherScheme::First, true, false},
    {".msx", ModelFormat::ThreeDS, CipherScheme::Second, true, false},
    {".ase", ModelFormat::ASE, CipherScheme::None, true, false},
    {".lwo", ModelFormat::LWO2, CipherScheme::None, false, true},
    {".lws", ModelFormat::LWS, CipherScheme::None, false, true},
};

// Built on first use, so a reader plugged in from another file's static initialiser finds the map
// already constructed.
std::map<ModelFormat, ModelReader>& modelReaders() {
    static std::map<ModelFormat, ModelReader> readers;
    return readers;
}

// The engine's own formats need no plugged reader; one plugged in takes their place.
VX3DScene* readSceneFile(File& file, const ModelReadRequest&, std::string& error) {
    auto* scene = new VX3DScene;
    VX3DSceneFile reader(scene);  // the scene's load, keeping the reason of a failure
    if (reader.load(file) != 0) {
        // Taken before the release, while the scene the reader was built on is still held.
        error = reader.getErrorText();
        scene->release();
        return nullptr;
    }
    return scene;
}

// A progressive-mesh file opened as a plain scene: only its embedded scene is read.
VX3DScene* readProgMeshScene(File& file, const ModelReadRequest&, std::string& error) {
    auto* scene = new VX3DScene;
    VX3DSceneFromProgMeshFile reader(scene);
    if (reader.load(file) != 0) {
        error = reader.getErrorText();
        scene->release();
        return nullptr;
    }
    return scene;
}

// The pointer leads into the map or to a function-local static. Adding other formats does not move
// a map entry, but erasing this format's reader leaves the pointer dangling.
const ModelReader* findModelReader(ModelFormat format) {
    static const ModelReader sceneReader = readSceneFile;
    static const ModelReader progMeshReader = readProgMeshScene;
    const auto plugged = modelReaders().find(format);
    if (plugged != modelReaders().end()) {
        return &plugged->second;
    }
    switch (format) {
    case ModelFormat::Scene: return &sceneReader;
    case ModelFormat::ProgressiveMesh: return &progMeshReader;
    // The 3DS, ASE and LightWave formats end here when nothing is plugged in for them; loadModel
    // logs the null.
    default: return nullptr;
    }
}

// Compares exactly, so the caller must pass the extension in lower case and with its dot.
const ModelExtension* findModelExtension(const std::string& extension) {
    for (const ModelExtension& row : kModelExtensions) {
        if (extension == row.extension) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

void setModelReader(ModelFormat format, ModelReader reader) {
    if (reader) {
        modelReaders()[format] = std::move(reader);
    } else {
        modelReaders().erase(format);
    }
}

void clearModelReaders() { modelReaders().clear(); }

VX3DScene* loadModel(const std::string& path, bool buildFlag, bool inchUnits, float scale, bool meshFlag) {
    // Every refusal leaves a line: a model that silently fails to appear cannot be traced.
    std::string extension;
    if (!system::getExtension(path, extension)) {
        logPrintf("Error model file without an extension: \"%s\"\n", path.c_str());
        return nullptr;
    }
    system::toLowerCaseAscii(extension);
    // Only this copy is normalized, for the absolute-path test; the name check, the opening and
    // the log lines get the path as given.
    std::string normalized = path;
    system::normalizePathSeparators(normalized);
    if (!system::isAbsolutePath(normalized) && !acceptDataName(path)) {
        return nullptr;  // logged by the check
    }
    std::unique_ptr<File> file = openDataFile(path);
    if (!file) {
        logPrintf("Error file not found: \"%s\"\n", path.c_str());
        return nullptr;
    }
    // Looked up after the file is opened, so a missing file with an unknown extension is logged as
    // not found.
    const ModelExtension* row = findModelExtension(extension);
    // An unknown extension also gives a null reader, so the one test below covers both cases and
    // row is non-null after it.
    const ModelReader* reader = row != nullptr ? findModelReader(row->format) : nullptr;
    if (reader == nullptr) {
        logPrintf("Error no reader for model file: \"%s\"\n", path.c_str());
        return nullptr;
    }
    if (row->scheme != CipherScheme::None) {
        // The wrapper takes over the file, so the reader sees only its deciphered output.
        file = createDecryptorFile(row->scheme, std::move(file));
    }
    ModelReadRequest request;
    request.path = path;
    request.buildFlag = buildFlag;
    request.inchUnits = inchUnits;
    request.meshFlag = meshFlag;
    // For a .3ds in inches with scale 2 the reader gets 2 * 0.0254 = 0.0508; a .lwo in the same
    // call keeps 2.
    request.scale = (row->inchScale && inchUnits) ? static_cast<float>(scale * kMetresPerInch) : scale;
    if (row->passFolder) {
        system::getDirectoryPart(path, request.folder);
    }
    if (row->format == ModelFormat::ProgressiveMesh) {
        logPrintf("trying to load %s\n", path.c_str());
    }
    std::string error;
    // The file and the request are locals of this call, so a reader must not keep references to
    // them in the scene.
    VX3DScene* scene = (*reader)(*file, request, error);
    if (scene == nullptr) {
        if (error.empty()) {
            error = "the reader gave no reason";
        }
        if (row->format == ModelFormat::ProgressiveMesh) {
            logPrintf("Failed to load vxpm file: %s\n", error.c_str());
        } else {
            logPrintf("Failed to load model file \"%s\": %s\n", path.c_str(), error.c_str());
        }
    }
    return scene;
}

} // namespace vx3d
