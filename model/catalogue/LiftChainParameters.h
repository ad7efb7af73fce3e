#pragma once
#include <cstdint>

// Placement and kind of a lift chain, filled by TrackType::getRailConnectorOffsets. Offsets are
// metres in the track frame. The caller makes the record with these defaults.
struct LiftChainParameters {
    float chainWidth = 0.14f;
    float chainLateral = 0.0f;
    float chainHeight = 0.1f;
    float unused = 1.0f;  // no track type changes it and nothing reads it
    float rackWidth = 0.1f;   // the anti-rollback racks beside the chain
    float rackLateral = 0.3f;
    float rackHeight = 0.1f;
    int32_t chainKind = 0;  // 1 selects the second chain sound
    int32_t flags = 0;      // bit 0: no anti-rollback racks
};

// Fields 2, 3, 5-9 as a track type writes them: the chain's place, the racks' width and place,
// the chain kind and no flags. The chain's width (field 1) and field 4 stay the caller's.
inline void setChainPlacement(LiftChainParameters& parameters, float chainLateral, float chainHeight, float rackWidth,
                              float rackLateral, float rackHeight, int32_t chainKind) {
    parameters.chainLateral = chainLateral;
    parameters.chainHeight = chainHeight;
    parameters.rackWidth = rackWidth;
    parameters.rackLateral = rackLateral;
    parameters.rackHeight = rackHeight;
    parameters.chainKind = chainKind;
    parameters.flags = 0;
}
