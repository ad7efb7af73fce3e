/*
 * Builds a tunnel as one mesh that follows the track and hands it to the renderer.
 * buildTunnelScene measures the middle model, divides the distance into equal pieces, and loads,
 * bends and merges them one by one before welding and colouring the whole. buildTunnelModel turns
 * that scene into a render object. Both work with counted references: whoever creates or loads an
 * object releases it once the next owner has taken what it needs.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/files/ModelLoader.h"
#include "engine/math/MathConstants.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DScene.h"
#include "model/services/ColorScheme.h"
#include "simulator/geometry/FrameHelpers.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderTunnels.h"
#include "simulator/scenery/SceneHelpers.h"

namespace {

constexpr char kStartModel[] = "update16/new_tunnel/start.lwo";
constexpr char kMiddleModel[] = "update16/new_tunnel/middle.lwo";
constexpr char kEndModel[] = "update16/new_tunnel/end.lwo";
constexpr float kSeamTolerance = 0.001f;
constexpr int kBuildFlags = 2;

VX3DScene* loadPiece(const char* path) { return vx3d::loadModel(path, false, false, 1.0f, false); }

// Fits the piece to the tunnel's square and the piece length v with its entry end at z = 0,
// then bends it along the tunnel from distance p: a vertex at fitted z lies in the tunnel frame
// at p - z.
void placePiece(VX3DScene& piece, const TrackDocument& document, double p, double v, float modelHalfSize,
                float offsetX, float offsetY, uint32_t flags) {
    const auto length = static_cast<float>(v);
    fitSceneToBox(piece, vx3d::Vector3(2.0f * modelHalfSize, 2.0f * modelHalfSize, length),
                  vx3d::Vector3(0.0f, 0.0f, -length / 2.0f));
    const int count = getSceneVertexCount(piece);
    for (int i = 0; i < count; ++i) {
        VX3DMesh::Vertex* vertex = getSceneVertex(piece, i);
        // The frame is read before z is cleared, because z is what says how far along the tunnel
        // the vertex lies. With p = 10 and v = 5 the fitted piece spans z from -5 to 0, so a
        // vertex at z = -5 takes the frame at distance 15.
        const vx3d::Matrix4 frame = tunnelFrameAt(document, p - vertex->position.z, offsetX, offsetY, flags);
        vertex->position.z = 0.0f;
        transformVertex(*vertex, frame);
    }
}

} // namespace

VX3DScene* buildTunnelScene(const TrackDocument& document, double start, double end, uint32_t tunnelColour,
                            float modelHalfSize, float offsetX, float offsetY, uint32_t flags) {
    const double length = end - start;
    if (!std::isfinite(length) || length <= vx3d::kGeometricEpsilon) {
        return nullptr;
    }
    VX3DScene* middle = loadPiece(kMiddleModel);
    if (middle == nullptr) {
        vx3d::logPrintf("Error file not found (RenderTunnel): \"%s\"\n", kMiddleModel);
        return nullptr;
    }
    const float m = getSceneExtent(*middle, 2);
    // Written as a negation so that a NaN extent is turned away too; the extent is a divisor
    // below.
    if (!(m > vx3d::kGeometricEpsilon)) {
        middle->release();
        return nullptr;
    }
    auto* tunnel = new VX3DScene;
    for (const std::string& path : middle->getSearchPaths()) {
        tunnel->addSearchPath(path, false);
    }
    // At least two pieces; the count is capped like every step count.
    const int count = static_cast<int>(std::clamp(std::floor(length / m), 2.0, static_cast<double>(kMaxStepCount)));
    // The pieces are stretched to fill the tunnel exactly. For a length of 47 and a model 10 long,
    // 4 pieces of 11.75 result; for a length of 5, the minimum of 2 gives 2.5 each.
    const double v = length / count;
    for (int j = 0; j < count; ++j) {
        const char* path = kMiddleModel;
        // With at least two pieces the first and the last are different ones, so a tunnel can have
        // both end models.
        if (j == 0 && (flags & tunnel_flags::kEntrance) != 0) {
            path = kStartModel;
        } else if (j == count - 1 && (flags & tunnel_flags::kExit) != 0) {
            path = kEndModel;
        }
        VX3DScene* piece = loadPiece(path);
        if (piece == nullptr) {
            continue;  // a gap where the piece is missing
        }
        placePiece(*piece, document, start + j * v, v, modelHalfSize, offsetX, offsetY, flags);
        tunnel->merge(piece);
        piece->release();
    }
    middle->release();

    tunnel->mergeAllMeshes();
    // Neighbouring pieces meet at the same track distance and so share its frame, which brings
    // matching border vertices together up to rounding. Welding has to follow the merge, when both
    // sides of a seam are in one scene.
    weldNearbyVertices(*tunnel, kSeamTolerance);
    ColorScheme scheme;
    scheme.colors[kColorSupports] = tunnelColour;
    scheme.colors[kColorTunnel] = tunnelColour;
    applyColorScheme(*tunnel, scheme, false);
    return tunnel;
}

void buildTunnelModel(TrackDocument* document, double start, double end, uint32_t tunnelColour, float modelHalfSize,
                      float offsetX, float offsetY, uint32_t flags) {
    VX3DScene* tunnel = document != nullptr ? buildTunnelScene(*document, start, end, tunnelColour, modelHalfSize,
                                                                offsetX, offsetY, flags)
                                            : nullptr;
    if (tunnel == nullptr) {
        return;
    }
    auto* object = new VX3DRenderObject(false);
    object->build(kBuildFlags, *tunnel, nullptr, false, FLT_MAX);
    tunnel->release();
    if (sunLight != nullptr) {
        object->addLight(sunLight->lightIndex);
    }
    vx3d::addToSphereContainer(object);
    object->release();
}
