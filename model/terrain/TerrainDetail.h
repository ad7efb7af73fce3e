#pragma once
#include <cstdint>
#include <memory>
#include <string>

class TerrainMap;

// The three grids a new terrain is made with, each about 1 km a side: low 102 x 102 points
// 10 m apart, normal 205 x 205 at 5 m, high 409 x 409 at 2.5 m. The numbers are those the
// terrain settings store.
enum class TerrainDetail : uint32_t { kLow = 1, kNormal = 2, kHigh = 3 };

// A map's textures and water in the map's own units.
struct TerrainLook {
    std::string groundTexture;
    std::string detailTexture;
    std::string waterTexture;
    float groundRepeat = 1.0f;  // times across the whole map
    float detailRepeat = 1.0f;
    float waterRepeat = 1.0f;
    bool waterEnabled = false;
    float waterHeight = 0.0f;
    uint8_t waterOpacity = 0;
    float waveStrength = 0.5f;  // 0..1, stored as a set waves value
};

// A flat map (every height 0) of the detail's grid with the look, planes and lighting made.
std::unique_ptr<TerrainMap> createFlatTerrainMap(TerrainDetail detail, const TerrainLook& look);
// Gives an existing map the look and renews its texture coordinates; heights stay.
void applyTerrainLook(TerrainMap& map, const TerrainLook& look);
// The detail whose spacing is nearest to the map's mean cell size.
TerrainDetail getTerrainDetail(const TerrainMap& map);
// Sets every grid point of target to the height of source at the point's position (the
// ground, not the water: source's water is off while sampling), then renews target's planes
// and lighting.
void resampleTerrainMap(TerrainMap& target, TerrainMap& source);
