#pragma once
#include <cstdint>

// The walkway beside brake, transport and lift sections, filled by
// CoasterStyle::getBrakePlatform and getLiftPlatform. Metres relative to the track centre and rail.
struct PlatformParameters {
    uint8_t present = 0;    // 0: the section gets no walkway
    float lateral = 0.5f;   // inner edge of the walkway from the track centre
    float height = -0.3f;   // walkway floor relative to the rail
    float width = 0.7f;
    uint8_t floorPlate = 0;   // a floor plate with the platform texture under the walkway
    uint8_t innerRailing = 0; // a railing on the inner edge as well as the outer one
};

// A walkway as the styles give it: present, its place and its two flags; the width is the
// caller's.
inline void setWalkway(PlatformParameters& platform, float lateral, float height, bool floorPlate = false,
                       bool innerRailing = false) {
    platform.present = 1;
    platform.lateral = lateral;
    platform.height = height;
    platform.floorPlate = floorPlate ? 1 : 0;
    platform.innerRailing = innerRailing ? 1 : 0;
}
