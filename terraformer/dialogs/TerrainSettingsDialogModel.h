#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "terraformer/dialogs/DetailSettingsDialogModel.h"
#include "terraformer/image/TerraImage.h"
#include "terraformer/terrain/TerrainModel.h"

namespace terraformer {

// Control ids of the Terrain Settings dialog.
enum TerrainSettingsControlId : int {
    kTerrainDetailButton = 1000,
    kWaterRepeatsSlider = 1009,
    kWaterRepeatsLabel = 1010,
    kWaterEnabledBox = 1015,
    kFirstWaterPresetButton = 1016,  // 1016..1024: kWaterPresets in order
    kLastWaterPresetButton = 1024,
    kDetailEnabledBox = 1025,
    kFirstLandPresetButton = 1026,  // 1026..1035: kLandPresets in order
    kLastLandPresetButton = 1035,
    kGroundRepeatsSlider = 1036,
    kGroundRepeatsLabel = 1037,
    kDetailRepeatsLabel = 1038,
    kDetailRepeatsSlider = 1039,
    kReflectionLabel = 1040,
    kReflectionSlider = 1042,
    kWavesSlider = 1116,
    kWavesLabel = 1117,
};

struct LandPreset {
    const char* name;
    const char* ground;
    const char* detail;
    float groundRepeats;
    float detailRepeats;
    bool detailEnabled;
};

inline constexpr std::array<LandPreset, 10> kLandPresets{{
    {"LavaRock", "lavarockterrain.jpg", "", 50, 1, false},
    {"Lunar", "lunarterrain.jpg", "", 10, 1, false},
    {"Sandstone", "sandstoneterrain.jpg", "", 50, 1, false},
    {"Mud", "mudterrain.jpg", "", 100, 1, false},
    {"Snow", "snowterrain.jpg", "", 30, 1, false},
    {"Sand", "sandterrain.jpg", "sanddetail.jpg", 15, 80, true},
    {"Rock", "rockterrain.jpg", "rockdetail.jpg", 15, 125, true},
    {"Dirt", "dirtterrain.jpg", "dirtdetail.jpg", 10, 100, true},
    {"Grass 2", "grass2terrain.jpg", "grassdetail.jpg", 10, 160, true},
    {"Grass", "grassterrain.jpg", "grassdetail.jpg", 10, 160, true},
}};

struct WaterPreset {
    const char* name;
    const char* texture;
    float repeats;
    uint8_t reflection;
    float waves;
};

inline constexpr std::array<WaterPreset, 9> kWaterPresets{{
    {"Lava", "LavaWater.jpg", 50, 224, 0.16f},
    {"Slime", "SlimeWater.jpg", 50, 200, 0.12f},
    {"Bubbles", "BubblesWater.jpg", 150, 240, 0.28f},
    {"Pool", "PoolWater.jpg", 50, 128, 0.6f},
    {"Frozen", "FrozenWater.jpg", 30, 200, 0.0f},
    {"IceWater", "IceWater.jpg", 30, 255, 0.2f},
    {"Murky", "MurkyWater.jpg", 50, 215, 0.28f},
    {"DeepSea", "DeepseaWater.jpg", 50, 200, 1.0f},
    {"Tropical", "TropicalWater.jpg", 50, 128, 0.65f},
}};

inline constexpr const char* kOutsideTextureFolderMessage =
    "Invalid Texture File Path!\nThe file must be in the \"TeraTextures\" folder or a sub-folder within.";
inline constexpr const char* kDetailSizeQuestion =
    "Detail Level has Changed Size!\nThe terrain will be reset and all undo cache cleared.\n"
    "Are you sure you wish to change the terrain detail level?";

// The copy of the terrain's settings the dialog edits; nothing reaches the terrain before OK.
struct TerrainSettingsCopy {
    int32_t width = 0;
    int32_t depth = 0;
    float groundRepeats = 0.0f;
    float detailRepeats = 0.0f;
    float waterRepeats = 0.0f;
    uint8_t reflection = 0;
    std::string ground;
    std::string detail;
    std::string water;
    bool detailEnabled = false;
    bool waterEnabled = false;
    bool wavesEnabled = false;
    float waves = 0.0f;
};

// Where each preview is drawn (128 x 128, client coordinates) and where a click chooses its
// image (both edges included).
struct PreviewPlace {
    int drawX, drawY;
    int left, top, right, bottom;
};
inline constexpr std::array<PreviewPlace, 3> kSettingsPreviewPlaces{{
    {118, 38, 118, 38, 245, 165},
    {271, 38, 271, 38, 397, 165},
    {535, 38, 536, 38, 662, 165},
}};
inline constexpr int kSettingsPreviewSide = 128;

// What the Terrain Settings dialog holds and does, without a window: the working copy, the
// sliders, boxes and labels over it, the land and water presets, the three previews (slots as
// TerrainTextureSlot) and OK.
class TerrainSettingsDialogModel {
public:
    enum class OkResult { StayOpen, Close };

    // Fills the working copy from the terrain and reads all three previews.
    explicit TerrainSettingsDialogModel(const TerrainModel& terrain);

    const TerrainSettingsCopy& workingCopy() const { return copy; }

    // Values outside a slider's range are kept to it; the repeats sliders and the reflection
    // store their value, the waves slider value x 0.01 and waves enabled.
    void setSliderValue(int sliderId, int value);
    int sliderValue(int sliderId) const;
    std::string labelText(int labelId) const;
    // The "Enabled" boxes of detail and water (their previews stay as they are).
    void setBoxChecked(int boxId, bool checked);
    bool boxChecked(int boxId) const;

    // A land or water preset button writes its row and reloads the previews it touches.
    void pressPreset(int buttonId);

    // A click at client (x, y) inside a preview opens the image dialog in the TeraTextures
    // folder; a file inside it becomes the layer's name, one outside is refused with a warning.
    // True when a name changed.
    bool clickAt(int x, int y);

    // Terrain Detail: runs detailDialog with the working size and the terrain's own grid; a
    // size it answers becomes it.
    void pressTerrainDetail();
    // The Terrain Detail Settings dialog: true (and the chosen size) only for OK. Without one
    // the button changes nothing.
    std::function<bool(int& width, int& depth, const DetailGrid& terrainGrid)> detailDialog;

    // OK: a changed size is asked about first: Cancel changes nothing and keeps the dialog
    // open, Yes makes a flat terrain of the new size with the default settings, No keeps the
    // grid. Otherwise (and on No) the working copy's settings go to the terrain. Then the grid
    // is laid out, normals, textures and marker shapes rebuilt.
    OkResult ok(TerrainModel& terrain) const;

    const TerraImage& preview(int slot) const { return previews[static_cast<size_t>(slot)]; }

private:
    void loadPreviews(bool ground, bool detail, bool water);

    TerrainSettingsCopy copy;
    DetailGrid terrainGrid;
    std::array<TerraImage, 3> previews;
};

} // namespace terraformer
