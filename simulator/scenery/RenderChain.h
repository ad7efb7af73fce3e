#pragma once
#include <cstdint>

#include "simulator/scenery/SimObject.h"

class ChainDevice;
class TrackDocument;

// Chain flag bits.
namespace chain_flags {
inline constexpr uint32_t kTunnel = 0x1;
inline constexpr uint32_t kInverted = 0x2;
inline constexpr uint32_t kAntiRollRacks = 0x4;
inline constexpr uint32_t kFirstOfLift = 0x8;
inline constexpr uint32_t kLastOfLift = 0x10;
} // namespace chain_flags

// The lift chain of one lift segment between two track distances (metres). values: chain
// width, lateral offset and height, then the racks' width, lateral offset and height. Its
// geometry is still to come: it keeps its inputs and draws nothing yet.
class RenderChain : public SimObject {
public:
    RenderChain(TrackDocument* document, ChainDevice* chain, double start, double end, const float (&values)[6],
                uint32_t mainColour, uint32_t flags)
        : SimObject(1.0f), document(document), chain(chain), start(start), end(end), mainColour(mainColour),
          flags(flags) {
        for (int i = 0; i < 6; ++i) {
            this->values[i] = values[i];
        }
    }

    TrackDocument* document;  // not owned
    ChainDevice* chain;       // not owned
    double start, end;
    float values[6];
    uint32_t mainColour;
    uint32_t flags;
};
