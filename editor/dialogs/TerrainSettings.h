#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The terrain settings of a track as the terrain settings dialog edits them: whether there is a
// terrain and in which detail, the three textures (names relative to the program's data, empty
// for none) with their repeat counts, and the water. The preset buttons of the dialog write
// named combinations into the record.
struct TerrainSettings {
    enum DetailMode : uint32_t { kNoTerrain = 0, kLowDetail = 1, kNormalDetail = 2, kHighDetail = 3 };
    static constexpr float kDefaultWaterLevel = -1.0f;  // the automatic level

    uint32_t detailMode = kNoTerrain;
    std::string groundTexture;
    std::string detailTexture;
    std::string waterTexture;
    uint32_t groundRepeats = 10;   // 1 to 255
    uint32_t detailRepeats = 160;  // 1 to 255
    uint32_t waterRepeats = 50;    // 1 to 255
    uint32_t reflection = 0;       // 0 to 255
    // 0 off to 100 most. A new record starts where a terrain without a waves value reads (0.5),
    // so the slider never shows an undefined position.
    uint32_t waves = 50;
    uint8_t waterEnabled = 0;
    float waterLevel = kDefaultWaterLevel;

    // Grass ground, tropical water on at the automatic level, normal detail; waves stay.
    void setDefaultPreset();
    void setDefaultWaterLevel() { waterLevel = kDefaultWaterLevel; }
    bool hasDefaultWaterLevel() const { return waterLevel == kDefaultWaterLevel; }
    // The ground presets 0-8 (Grass .. Lava Rock) set the two textures and repeat counts only;
    // the water presets 0-8 (Tropical .. Lava) the water texture, repeats, reflection and waves,
    // and turn the water on; the level stays. Other indices change nothing.
    void applyGroundPreset(int index);
    void applyWaterPreset(int index);
};

struct TerrainGroundPreset {
    const char* name;
    const char* groundTexture;
    const char* detailTexture;  // "" for none
    uint32_t groundRepeats;
    uint32_t detailRepeats;
};

struct TerrainWaterPreset {
    const char* name;
    const char* waterTexture;
    uint32_t waterRepeats;
    uint32_t reflection;
    uint32_t waves;
};

constexpr int kTerrainPresetCount = 9;
extern const TerrainGroundPreset kTerrainGroundPresets[kTerrainPresetCount];
extern const TerrainWaterPreset kTerrainWaterPresets[kTerrainPresetCount];

// Every texture name the presets offer (ground, detail and water), in preset order.
std::vector<std::string> presetTextureNames();
