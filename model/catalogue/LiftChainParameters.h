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
