#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"
#include "simulator/scenery/SimObject.h"

class TrackDocument;
class VX3DScene;
class VX3DVertexArray;

namespace vx3d {
class Texture;
}

// Tunnel piece flag bits.
namespace tunnel_flags {
inline constexpr uint32_t kEntrance = 0x1;
inline constexpr uint32_t kExit = 0x2;
inline constexpr uint32_t kUpsideDownEntrance = 0x4;
inline constexpr uint32_t kNotSteep = 0x8;
} // namespace tunnel_flags

// The tunnel frame at a distance: the track frame moved by (offsetX, offsetY, 0) in its own
// axes, levelled (heading and pitch kept, roll dropped) with kNotSteep and turned by pi about
// its forward axis through the moved origin with kUpsideDownEntrance.
vx3d::Matrix4 tunnelFrameAt(const TrackDocument& document, double distance, float offsetX, float offsetY,
                            uint32_t flags);

// A wooden tunnel piece between two track distances (metres): a plank box of boxWidth x
// boxHeight round the tunnel axis, in steps of about 2.2 m, with a portal at a flagged entrance
// or exit. Its quads carry colours lit once when it is built (the lights active then) and are
// drawn from one compiled vertex array without lighting: the entry portal (outside, then back
// face), the outside pass forward, the inside pass backward, the exit portal.
class RenderWoodyTunnel : public SimObject {
public:
    RenderWoodyTunnel(TrackDocument* document, double start, double end, float boxWidth, float boxHeight,
                      float offsetX, float offsetY, uint32_t flags);
    ~RenderWoodyTunnel() override;
    RenderWoodyTunnel(const RenderWoodyTunnel&) = delete;
    RenderWoodyTunnel& operator=(const RenderWoodyTunnel&) = delete;

    void draw(SimCamera* camera) override;

    TrackDocument* document;  // not owned
    double start, end;
    float boxWidth, boxHeight, offsetX, offsetY;
    uint32_t flags;

    VX3DVertexArray* vertexArray = nullptr;  // counted; null when the length builds nothing
    int stepCount = 0;
    vx3d::Texture* entryOutsideTexture = nullptr;  // counted; only with a portal
    vx3d::Texture* entryInsideTexture = nullptr;
    vx3d::Texture* sideOutsideTexture = nullptr;
    vx3d::Texture* sideInsideTexture = nullptr;
    bool hasEntry = false;
    bool hasExit = false;

private:
    std::vector<uint32_t> indices;  // 0 .. vertex count - 1, drawn as quads by ranges
};

// Places one model tunnel piece between the distances as a static render object of the world,
// lit by the sun: the start, middle and end models of "update16/new_tunnel" fitted to
// 2 x modelHalfSize square and bent along the tunnel frame, merged, welded at their seams and
// coloured with the tunnel colour on the SUPPORT surfaces. A missing middle model is logged and
// builds nothing.
void buildTunnelModel(TrackDocument* document, double start, double end, uint32_t tunnelColour, float modelHalfSize,
                      float offsetX, float offsetY, uint32_t flags);

// The merged, welded and coloured scene buildTunnelModel compiles (one reference, the
// caller's), or null when it builds nothing.
VX3DScene* buildTunnelScene(const TrackDocument& document, double start, double end, uint32_t tunnelColour,
                            float modelHalfSize, float offsetX, float offsetY, uint32_t flags);
