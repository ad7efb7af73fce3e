#pragma once
#include <cstdint>

// The tube and beam profiles of STube::type, 0..9.
enum TubeType : int32_t {
    kTubeMedium = 0,
    kTubeLarge = 1,
    kTubeThin = 2,
    kBeamL = 3,
    kBeamH = 4,
    kTubeXL = 5,
    kTubeXXL = 6,
    kBeamWoodenLarge = 7,
    kBeamWoodenFlat = 8,
    kBeamWoodenSmall = 9,
};

// The radius in metres of a round tube type: the global property store's value under the
// type's key ("sim.supports.tube1.radius" ...), else the built-in default; 0 for beams and
// unknown types.
float getTubeRadius(int32_t type);
// The editor's label of a type, or null for an unknown type.
const char* getTubeTypeLabel(int32_t type);
