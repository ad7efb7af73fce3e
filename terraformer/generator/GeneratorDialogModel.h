#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "terraformer/generator/TerrainGenerator.h"
#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/util/ClockSeed.h"

namespace terraformer {

// Control ids of the Terrain Generator dialog.
enum GeneratorControlId : int {
    kGeneratorOk = 1,
    kGeneratorCancel = 2,
    kErodeMoreButton = 1001,
    kGenerateButton = 1002,
    kEdgesAboveWaterBox = 1003,
    kBlockSoftenRadio = 1004,
    kPlasmaRadio = 1005,
    kGeneratorProgressBar = 1006,
    kFlatteningSlider = 1007,
    kFlatteningLabel = 1008,
    kCoverageSlider = 1009,
    kCoverageLabel = 1010,
    kSoftnessSlider = 1011,
    kSoftnessLabel = 1012,
    kBlockSizeLabel = 1013,
    kBlockSizeSlider = 1014,
};

struct GeneratorSlider {
    int sliderId;
    int labelId;
    int minimum;
    int maximum;
    int start;
};

inline constexpr std::array<GeneratorSlider, 4> kGeneratorSliders = {{
    {kBlockSizeSlider, kBlockSizeLabel, 1, 32, 12},
    {kFlatteningSlider, kFlatteningLabel, 0, 120, 31},
    {kCoverageSlider, kCoverageLabel, 0, 100, 50},
    {kSoftnessSlider, kSoftnessLabel, 0, 100, 10},
}};

// What the Terrain Generator dialog holds and does, without a window: the controls' values and
// labels, the generator with its preview, and OK, which turns the grid into a 128 x 128
// terrain. Every new model starts from the controls' start values, as every opening does.
class GeneratorDialogModel {
public:
    enum class OkResult { StayOpen, CloseUnchanged, Applied };

    GeneratorDialogModel();

    // Values outside a slider's range are kept to it. Land Flattening sets low and high, and
    // either of it and Base Water Coverage sets the water threshold anew.
    void setSliderValue(int sliderId, int value);
    int sliderValue(int sliderId) const;
    // "12 x 12", "25%", "50%", "x10"; empty for an id that is no label.
    std::string labelText(int labelId) const;

    void setMethod(GeneratorMethod method) { settings.method = method; }
    GeneratorMethod method() const { return settings.method; }
    // The block size slider and its label.
    bool blockSizeEnabled() const { return settings.method == GeneratorMethod::BlockSoften; }
    void setEdgesAboveWater(bool on) { settings.edgesAboveWater = on; }
    bool edgesAboveWater() const { return settings.edgesAboveWater; }

    // Generate: a new landscape by the chosen method, seeded from seedSource, and its preview.
    void generate(const ProgressCallback& progress);
    // Erode More: further erosion passes and a new preview.
    void erodeMore(const ProgressCallback& progress);
    // Erode More and OK are enabled once something was generated.
    bool hasGenerated() const { return generated; }

    // OK: asks before a size change drops the undo snapshots (Cancel keeps the dialog open, No
    // closes it without change), then makes the terrain 128 x 128 from the grid.
    OkResult ok(TerrainModel& terrain);

    const TerrainGenerator& grid() const { return generator; }
    const TerraImage& preview() const { return previewImage; }

    // Where Generate takes its seed; tests put a fixed one in.
    std::function<uint32_t()> seedSource = seedFromClock;

private:
    size_t sliderIndex(int sliderId) const;
    void updateWaterThreshold();

    TerrainGenerator generator;
    GeneratorSettings settings;
    std::array<int, kGeneratorSliders.size()> values{};
    TerraImage previewImage;
    bool generated = false;
};

// The terrain height of a grid value: d = value - t, a negative d halved and kept to -10 or
// more, added to the water level.
float generatedHeight(float value, float threshold, float waterLevel);

} // namespace terraformer
