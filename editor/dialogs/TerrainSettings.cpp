/*
 * Holds the ground and water preset tables and copies their rows into a terrain settings record. A
 * preset's index is its row, and the two apply methods are independent, so a ground and a water
 * preset can be combined in either order. They change only the record they are called on.
 */
#include "editor/dialogs/TerrainSettings.h"

// The last two numbers are the ground and detail repeat counts. Row order matters, since callers
// choose a preset by index.
const TerrainGroundPreset kTerrainGroundPresets[kTerrainPresetCount] = {
    {"Grass", "teratextures/GrassTerrain.jpg", "teratextures/GrassDetail.jpg", 10, 160},
    {"Dirt", "teratextures/DirtTerrain.jpg", "teratextures/DirtDetail.jpg", 10, 100},
    {"Rock", "teratextures/RockTerrain.jpg", "teratextures/RockDetail.jpg", 15, 125},
    {"Sand", "teratextures/SandTerrain.jpg", "teratextures/SandDetail.jpg", 15, 80},
    {"Snow", "teratextures/SnowTerrain.jpg", "", 30, 1},
    {"Mud", "teratextures/MudTerrain.jpg", "", 100, 1},
    {"Sand Stone", "teratextures/SandStoneTerrain.jpg", "", 50, 1},
    {"Lunar", "teratextures/LunarTerrain.jpg", "", 10, 1},
    {"Lava Rock", "teratextures/LavaRockTerrain.jpg", "", 50, 1},
};

// The numbers are water repeats, reflection and waves, in that order. Row 3, Ice Water, therefore
// sets 30, 0 and 20.
const TerrainWaterPreset kTerrainWaterPresets[kTerrainPresetCount] = {
    {"Tropical", "teratextures/TropicalWater.jpg", 50, 127, 65},
    {"Deep Sea", "teratextures/DeepSeaWater.jpg", 50, 55, 100},
    {"Murky", "teratextures/MurkyWater.jpg", 50, 40, 28},
    {"Ice Water", "teratextures/IceWater.jpg", 30, 0, 20},
    {"Frozen", "teratextures/FrozenWater.jpg", 30, 55, 0},
    {"Pool", "teratextures/PoolWater.jpg", 50, 127, 60},
    {"Bubbles", "teratextures/BubblesWater.jpg", 150, 15, 28},
    {"Slime", "teratextures/SlimeWater.jpg", 50, 55, 12},
    {"Lava", "teratextures/LavaWater.jpg", 50, 31, 16},
};

std::vector<std::string> presetTextureNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kTerrainPresetCount; ++i) {
        // Names are interleaved by index: preset i fills entries 3i to 3i + 2 with ground, detail
        // and water, 27 in total.
        names.insert(names.end(), {kTerrainGroundPresets[i].groundTexture, kTerrainGroundPresets[i].detailTexture,
                                   kTerrainWaterPresets[i].waterTexture});
    }
    return names;
}

// Repeats the numbers and names of the Grass and Tropical rows as literals, so a change to those
// rows must be made here too.
void TerrainSettings::setDefaultPreset() {
    detailMode = kNormalDetail;
    groundTexture = "teratextures/GrassTerrain.jpg";
    detailTexture = "teratextures/GrassDetail.jpg";
    groundRepeats = 10;
    detailRepeats = 160;
    waterEnabled = 1;
    waterTexture = "teratextures/TropicalWater.jpg";
    waterRepeats = 50;
    reflection = 127;
    waterLevel = kDefaultWaterLevel;
}

void TerrainSettings::applyGroundPreset(int index) {
    // The check guards the table access below; index 9 is already one past the last row.
    if (index < 0 || index >= kTerrainPresetCount) {
        return;
    }
    const TerrainGroundPreset& preset = kTerrainGroundPresets[index];
    // The detail mode is left alone, so a record set to kNoTerrain still has no terrain after a
    // ground preset.
    groundTexture = preset.groundTexture;
    detailTexture = preset.detailTexture;
    groundRepeats = preset.groundRepeats;
    detailRepeats = preset.detailRepeats;
}

void TerrainSettings::applyWaterPreset(int index) {
    if (index < 0 || index >= kTerrainPresetCount) {
        return;
    }
    const TerrainWaterPreset& preset = kTerrainWaterPresets[index];
    waterTexture = preset.waterTexture;
    waterRepeats = preset.waterRepeats;
    reflection = preset.reflection;
    waves = preset.waves;
    waterEnabled = 1;
}
