#pragma once
#include <cstdint>

#include "simulator/scenery/SimObject.h"

class TrackDocument;

// Tunnel piece flag bits.
namespace tunnel_flags {
inline constexpr uint32_t kEntrance = 0x1;
inline constexpr uint32_t kExit = 0x2;
inline constexpr uint32_t kUpsideDownEntrance = 0x4;
inline constexpr uint32_t kNotSteep = 0x8;
} // namespace tunnel_flags

// A wooden tunnel piece between two track distances (metres): box sizes a and b, offsets d and
// e. Its geometry is still to come: it keeps its inputs and draws nothing yet.
class RenderWoodyTunnel : public SimObject {
public:
    RenderWoodyTunnel(TrackDocument* document, double start, double end, float sizeA, float sizeB, float offsetD,
                      float offsetE, uint32_t flags)
        : SimObject(1.0f), document(document), start(start), end(end), sizeA(sizeA), sizeB(sizeB), offsetD(offsetD),
          offsetE(offsetE), flags(flags) {}

    TrackDocument* document;  // not owned
    double start, end;
    float sizeA, sizeB, offsetD, offsetE;
    uint32_t flags;
};

// Places one model tunnel piece between the distances in the world itself (size c, offsets d
// and e). The models are still to come: nothing is placed yet.
void buildTunnelModel(TrackDocument* document, double start, double end, uint32_t tunnelColour, float size,
                      float offsetD, float offsetE, uint32_t flags);
