#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/render/TriMeshCreationObject.h"
#include "simulator/geometry/RenderWheel.h"
#include "simulator/scenery/SimObject.h"

class ChainDevice;
class TrackDocument;
class VX3DScene;

namespace vx3d {
class Texture;
}

// Chain flag bits.
namespace chain_flags {
inline constexpr uint32_t kTunnel = 0x1;
inline constexpr uint32_t kInverted = 0x2;
inline constexpr uint32_t kAntiRollRacks = 0x4;
inline constexpr uint32_t kFirstOfLift = 0x8;
inline constexpr uint32_t kLastOfLift = 0x10;
} // namespace chain_flags

// The chain's values in the order the track type gives them.
enum ChainValue { kChainWidth, kChainLateral, kChainHeight, kRackWidth, kRackLateral, kRackHeight };

// The lift chain of one lift segment between two track distances (metres): the chain loop
// (upper strand at the chain height, return strand 0.6 m below) whose texture scrolls with the
// chain device's travel, a 12-sided chain wheel at the lift's first and last segment with the
// chain wrapped round it, and, with kAntiRollRacks, the static anti-rollback channel with its
// rack and two chain guides, compiled once into a render object of the world. values: chain
// width, lateral offset and height, then the racks' width, lateral offset and top height.
class RenderChain : public SimObject {
public:
    RenderChain(TrackDocument* document, ChainDevice* chain, double start, double end, const float (&values)[6],
                uint32_t mainColour, uint32_t flags);
    ~RenderChain() override;

    void draw(SimCamera* camera) override;

    TrackDocument* document;  // not owned
    ChainDevice* chain;       // not owned
    double start, end;
    float values[6];
    uint32_t mainColour;
    uint32_t flags;

    int stepCount = 0;     // steps of about 0.5 m; 0 when the length builds nothing
    double step = 0.0;
    TriMeshCreationObject chainMesh;  // strands and wraps: positions, normals, coordinates
    RenderWheel chainWheel;
    vx3d::Texture* chainTexture = nullptr;  // counted
    vx3d::Texture* wheelTexture = nullptr;  // counted
    double textureScrollRate = 0.0;  // texture units per metre of chain travel
    double wheelTurnRate = 0.0;      // degrees per metre
    vx3d::Matrix4 startWheelMatrix;
    vx3d::Matrix4 endWheelMatrix;
};

// The chain's texture offset for a travel: the fraction of travel x rate, in [0, 1).
float chainTextureOffset(double travel, double scrollRate);

// The static parts of a chain (channel, rack and guides) as a scene of two meshes, or null when
// the flags ask for no racks or the length is 0.5 m or less. The caller owns the reference.
VX3DScene* buildChainStaticScene(const TrackDocument& document, double start, double end, const float (&values)[6],
                                 uint32_t mainColour, uint32_t flags);
