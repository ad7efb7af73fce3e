#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "terraformer/texture/TextureCreator.h"
#include "terraformer/util/ClockSeed.h"

namespace terraformer {

// Control ids of the Create Texture dialog.
enum TextureControlId : int {
    kTextureDoneButton = 1,
    kGrassShiftField = 1082,
    kSandBox = 1083,
    kSnowBox = 1084,
    kSandHeightField = 1085,
    kSnowHeightField = 1086,
    // One variation slider and its value label per texture class, in class order.
    kGrassVariationSlider = 1087,
    kRockVariationSlider = 1088,
    kSandVariationSlider = 1089,
    kSnowVariationSlider = 1090,
    kGrassVariationLabel = 1091,
    kRockVariationLabel = 1092,
    kSandVariationLabel = 1093,
    kSnowVariationLabel = 1094,
    kCreateTextureButton = 1099,
    kSaveTextureButton = 1100,
    kBlurTextureButton = 1101,
    kTextureProgressBar = 1102,
};
static_assert(kRockVariationSlider - kGrassVariationSlider == kRockClass &&
                  kSandVariationSlider - kGrassVariationSlider == kSandClass &&
                  kSnowVariationSlider - kGrassVariationSlider == kSnowClass &&
                  kSnowVariationLabel - kGrassVariationLabel == kSnowClass,
              "a variation control's class is its offset from the grass one");

inline constexpr int kVariationMaximum = 100;
inline constexpr int kBlurPasses = 10;

// Where a class's colour swatch is drawn (44 x 16, client coordinates) and where a click
// chooses its colour (x and y from left/top to right/bottom, both included).
struct SwatchPlace {
    int drawX, drawY;
    int left, top, right, bottom;
};
inline constexpr std::array<SwatchPlace, kTextureClassCount> kSwatchPlaces = {{
    {128, 62, 128, 62, 172, 78},
    {128, 116, 128, 116, 172, 132},
    {128, 217, 128, 218, 172, 234},
    {128, 317, 128, 318, 172, 334},
}};
inline constexpr int kSwatchDrawWidth = 44;
inline constexpr int kSwatchDrawHeight = 16;

// What the Create Texture dialog holds and does, without a window: its fields, boxes and
// sliders, the class colours with their swatches, the texture, and Save, which writes the
// texture and, inside the program's TeraTextures folder, makes it the terrain's ground. Every
// new model starts from the start values, as every opening does.
class TextureDialogModel {
public:
    enum class SaveResult { StayOpen, Close };

    TextureDialogModel();

    // The three number fields ("4.0", "3.0", "75.0" at the start); read by the dialogs' rule
    // (readDialogNumber: the first nine characters, 0 for no number or one that is not finite).
    std::string fieldText(int fieldId) const;
    void setFieldText(int fieldId, const std::string& text);
    bool boxChecked(int boxId) const;
    void setBoxChecked(int boxId, bool checked);
    // The sand and snow bands' controls (height field, slider, labels, swatch) follow their box;
    // Save Texture waits for a texture. Every other control is enabled.
    bool controlEnabled(int controlId) const;
    bool bandEnabled(TextureClass kind) const;

    // Values outside 0..100 are kept to it.
    void setVariation(int sliderId, int value);
    int variation(int sliderId) const;
    std::string labelText(int labelId) const;

    RgbColour colour(TextureClass kind) const { return colours[kind]; }
    // A click at client (x, y): inside an enabled swatch the colour dialog opens with that
    // class's colour; true when a colour was chosen (the swatches then show it).
    bool clickAt(int x, int y);

    // Create Texture: the texture from the terrain, seeded from seedSource; enables Save.
    void createTexture(const TerrainModel& terrain, const ProgressCallback& progress);
    // Blur Texture: progress 0, then ten passes with the progress at 10, 20 .. 100.
    void blurTexture(const ProgressCallback& progress);
    // Save Texture; see the .cpp for the questions it asks.
    SaveResult saveTexture(TerrainModel& terrain);

    TextureSettings settings() const;
    const TerraImage& texture() const { return textureImage; }
    const std::array<TerraImage, kTextureClassCount>& swatches() const { return swatchImages; }

    // Where Create Texture takes its seed; tests put a fixed one in.
    std::function<uint32_t()> seedSource = seedFromClock;

private:
    std::string grassShiftText = "4.0";
    std::string sandHeightText = "3.0";
    std::string snowHeightText = "75.0";
    bool sandChecked = true;
    bool snowChecked = true;
    std::array<int, kTextureClassCount> variations{};
    std::array<RgbColour, kTextureClassCount> colours{};
    TerraImage textureImage;
    std::array<TerraImage, kTextureClassCount> swatchImages;
    bool created = false;
};

} // namespace terraformer
