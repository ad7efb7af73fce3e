#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/VX3DColourMaterial.h"
#include "engine/render/VX3DVertexFormat.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/tests/support/SceneFixtures.h"
#include "simulator/geometry/RenderTube.h"

// Helpers of the per-make renderer tests: pieces of a make, a recorded draw told as a short list of events, the
// vertices a display list was compiled with, and tie model files whose reader hands back a
// marker triangle that says which file was stamped.
namespace track_draw {

inline VX3DVertexFormat positionsAndNormals() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return format;
}

// A piece of a make over [start, end] of the document in the colours main red, rails green,
// ties blue, released at the end of the scope.
template <class Segment>
struct Piece {
    Piece(TrackDocument& document, double start, double end, uint32_t flags = 0, double ringStep = 0.28)
        : segment(new Segment(&document, ringStep, start, end, 0x0000FF, 0x00FF00, 0xFF0000, flags, nullptr)) {}
    ~Piece() { segment->release(); }
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    Segment* operator->() const { return segment; }
    Segment* segment;
};

// What to call the things a draw touches.
struct DrawNames {
    std::vector<std::pair<std::string, const VX3DColourMaterial*>> materials;
    std::map<uint32_t, std::string> lists;
    std::vector<std::pair<std::string, const RenderTube*>> tubes;
};

// The draw as events: "material <name>" (each apply, told by its diffuse colour), "list
// <name>", "tube <name>" (each bound tube array), "flat" and "smooth" (glShadeModel),
// "light sun" / "light tunnel" (the single light sent, told by its diffuse colour).
inline std::vector<std::string> drawEvents(const vx3d::gl::RecordingBackend& recording, const DrawNames& names) {
    std::vector<std::string> events;
    const auto sameColour = [](const std::vector<double>& values, const float* rgba) {
        return values.size() >= 3 && std::fabs(values[0] - rgba[0]) < 1e-6 && std::fabs(values[1] - rgba[1]) < 1e-6 &&
               std::fabs(values[2] - rgba[2]) < 1e-6;
    };
    for (const vx3d::gl::RecordedCall& call : recording.calls()) {
        const std::string name = call.name;
        if (name == "glMaterialfv" && call.integer(1) == GL_DIFFUSE) {
            std::string which = "?";
            for (const auto& [label, material] : names.materials) {
                if (sameColour(call.values(2), material->diffuse)) {
                    which = label;
                }
            }
            events.push_back("material " + which);
        } else if (name == "glCallList") {
            const auto found = names.lists.find(static_cast<uint32_t>(call.integer(0)));
            events.push_back("list " + (found != names.lists.end() ? found->second : std::to_string(call.integer(0))));
        } else if (name == "glVertexPointer") {
            std::string which = "?";
            const auto* p = static_cast<const uint8_t*>(call.pointer(3));
            for (const auto& [label, tube] : names.tubes) {
                const VX3DVertexArray* array = tube->vertexArray;
                if (array != nullptr && p >= array->getPackedStart() && p < array->getPackedEnd()) {
                    which = label;
                }
            }
            events.push_back("tube " + which);
        } else if (name == "glShadeModel") {
            events.push_back(call.integer(0) == GL_FLAT ? "flat" : "smooth");
        } else if (name == "glLightfv" && call.integer(1) == GL_DIFFUSE) {
            const bool tunnel = tunnelLight != nullptr && sameColour(call.values(2), tunnelLight->diffuse);
            events.push_back(tunnel ? "light tunnel" : "light sun");
        }
    }
    return events;
}

// The vertices compiled into each display list of the recording, by list name.
inline std::map<uint32_t, std::vector<vx3d::Vector3>> listVertices(const vx3d::gl::RecordingBackend& recording) {
    std::map<uint32_t, std::vector<vx3d::Vector3>> lists;
    std::vector<vx3d::Vector3>* open = nullptr;
    for (const vx3d::gl::RecordedCall& call : recording.calls()) {
        const std::string name = call.name;
        if (name == "glNewList") {
            open = &lists[static_cast<uint32_t>(call.integer(0))];
        } else if (name == "glEndList") {
            open = nullptr;
        } else if (name == "glVertex3fv" && open != nullptr) {
            const std::vector<double>& v = call.values(0);
            open->emplace_back(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
        }
    }
    return lists;
}

// Tie model files in a mounted temporary folder. Each file reads as one triangle (k, 0, 0),
// (k + 0.1, 0, 0), (k, 0.1, 0) with k its place in the list, so the x of a stamped vertex
// tells the file and the sign of y whether it was turned over. Names not in the list (or
// missing) stay unloadable.
class TieModelFiles {
public:
    explicit TieModelFiles(std::vector<std::string> names) : names(std::move(names)) {
        for (const std::string& name : this->names) {
            const std::filesystem::path file = folder.path / name;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "model";
        }
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        files->mountDirectory(folder.path.string());
        vx3d::setFileSystemManager(std::move(files));
        vx3d::setModelReader(vx3d::ModelFormat::ThreeDS,
                             [this](vx3d::File&, const vx3d::ModelReadRequest& request, std::string&) -> VX3DScene* {
                                 for (size_t k = 0; k < this->names.size(); ++k) {
                                     if (this->names[k] == request.path) {
                                         return marker(static_cast<float>(k));
                                     }
                                 }
                                 return nullptr;
                             });
    }
    ~TieModelFiles() {
        vx3d::clearCachedObjects();
        vx3d::clearModelReaders();
        vx3d::setFileSystemManager(nullptr);
    }
    TieModelFiles(const TieModelFiles&) = delete;
    TieModelFiles& operator=(const TieModelFiles&) = delete;

    // The file a stamped vertex came from, or "" when none of the list.
    std::string fileOf(const vx3d::Vector3& stamped) const {
        const long k = std::lround(std::floor(stamped.x + 0.05f));
        return k >= 0 && static_cast<size_t>(k) < names.size() ? names[static_cast<size_t>(k)] : std::string();
    }

    std::vector<std::string> names;
    TempFolder folder{"tie_models"};

private:
    static VX3DScene* marker(float k) {
        auto* scene = new VX3DScene;
        scene_fixtures::addPlacedMesh(*scene,
                                      scene_fixtures::makeFanMesh("tie", {vx3d::Vector3(k, 0.0f, 0.0f),
                                                                          vx3d::Vector3(k + 0.1f, 0.0f, 0.0f),
                                                                          vx3d::Vector3(k, 0.1f, 0.0f)}),
                                      vx3d::Vector3());
        return scene;
    }
};

} // namespace track_draw
