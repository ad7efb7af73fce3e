#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "model/document/TrackDocument.h"

class VX3DScene;

// The looks a coaster model takes from its track: the nine track colours (0xAABBGGRR, in the
// document's order: main, rail, tie, support, car, gear, seat, harness, tunnel; the tunnel
// colour is not used here) and the texture names of the train. The renderers fill it from the
// track document before they build a model; the texts start empty.
struct ColorScheme {
    // The style's car texture pattern: a printf pattern with one integer placeholder.
    std::string carTexturePattern;
    // The train's car textures, names separated by ";" (blanks around a name are ignored).
    std::string carTextureList;
    // Wheel texture names separated by line breaks.
    std::string wheelTextures;
    std::array<uint32_t, kTrackColorCount> colors{};
};

// Colours and re-textures the scene's materials by their names (case-sensitive prefixes):
// MAIN, RAIL, TIE, SUPPORT, CAR, GEAR (shiny) and SEAT, HARNESS (plain) take their colour;
// TEX... and BLEND... forms turn white and textured with the colour as their blend colour
// (TEX with the scheme's first texture when useSchemeTextures is set, BLEND with their own);
// WHEEL and STATICWHEEL take the wheel textures; TEXnn<suffix> takes scheme texture nn (only
// with useSchemeTextures). Materials of other names keep their look.
void applyColorScheme(VX3DScene& scene, const ColorScheme& scheme, bool useSchemeTextures);

// Scheme texture k (from 1): name k of the car texture list when it has one that is not empty,
// else the car texture pattern printed with k. A pattern that is not one integer conversion
// (and "%%") is taken as it stands.
std::string getSchemeTexture(const ColorScheme& scheme, int k);
