/*
 * Keeps the generator dialog's slider values in step with the settings and the generator, and
 * turns the finished grid into terrain heights. A slider change only alters parameters; the grid
 * changes on generate or erodeMore, both of which redraw the preview. The water threshold is
 * derived from low, high and the coverage, so it has to be recomputed whenever one of them
 * changes. The generated flag, set by the first generate, gates erodeMore and ok.
 */
#include "terraformer/generator/GeneratorDialogModel.h"

#include <algorithm>

#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

// One past the last valid index, used as the answer for an id that is not in the table.
constexpr size_t kNoSlider = kGeneratorSliders.size();

const char* const kSizeQuestion =
    "The terrain structure size will be changed removing all Undo cache.\nDo you wish to continue?";

} // namespace

// With a threshold of 127.5 and water at 0, a value of 150 gives 22.5, 120 gives -3.75, and 100
// gives -13.75, which is held at -10.
float generatedHeight(float value, float threshold, float waterLevel) {
    float d = value - threshold;
    if (d < 0.0f) {
        d = std::max(d * 0.5f, -10.0f);
    }
    return d + waterLevel;
}

GeneratorDialogModel::GeneratorDialogModel() {
    for (size_t i = 0; i < kGeneratorSliders.size(); ++i) {
        values[i] = kGeneratorSliders[i].start;
    }
    settings.blockSize = sliderValue(kBlockSizeSlider);
    settings.softness = sliderValue(kSoftnessSlider);
    generator.low = static_cast<float>(sliderValue(kFlatteningSlider));
    generator.high = 255.0f - generator.low;
    // Needs low and high from the lines above: 31 and 224 with coverage 50 give 127.5.
    updateWaterThreshold();
    allocatePreviewBitmap(previewImage, kGeneratorSide, kGeneratorSide);
}

// Matches a slider's id or its label's id, which lets labelText look up the value by label.
size_t GeneratorDialogModel::sliderIndex(int sliderId) const {
    for (size_t i = 0; i < kGeneratorSliders.size(); ++i) {
        if (kGeneratorSliders[i].sliderId == sliderId || kGeneratorSliders[i].labelId == sliderId) {
            return i;
        }
    }
    return kNoSlider;
}

int GeneratorDialogModel::sliderValue(int sliderId) const {
    const size_t i = sliderIndex(sliderId);
    return i == kNoSlider ? 0 : values[i];
}

void GeneratorDialogModel::setSliderValue(int sliderId, int value) {
    const size_t i = sliderIndex(sliderId);
    // sliderIndex also finds label ids, so the second test keeps a label id from setting a value.
    if (i == kNoSlider || kGeneratorSliders[i].sliderId != sliderId) {
        return;
    }
    values[i] = std::clamp(value, kGeneratorSliders[i].minimum, kGeneratorSliders[i].maximum);
    switch (sliderId) {
    case kBlockSizeSlider:
        settings.blockSize = values[i];
        break;
    case kSoftnessSlider:
        settings.softness = values[i];
        break;
    case kFlatteningSlider:
        generator.low = static_cast<float>(values[i]);
        generator.high = 255.0f - generator.low;
        // A threshold left from the old low and high would no longer match the coverage shown.
        updateWaterThreshold();
        break;
    case kCoverageSlider:
        updateWaterThreshold();
        break;
    default:
        break;
    }
}

std::string GeneratorDialogModel::labelText(int labelId) const {
    const int value = sliderValue(labelId);
    switch (labelId) {
    case kBlockSizeLabel:
        return std::to_string(value) + " x " + std::to_string(value);
    case kFlatteningLabel:
        // The start value 31 gives 25.8, cut to 25%.
        return std::to_string(static_cast<int>(value * 0.8333333)) + "%";
    case kCoverageLabel:
        return std::to_string(value) + "%";
    case kSoftnessLabel: {
        // Appended: GCC 12's Release build warns falsely (-Wrestrict) about a literal put
        // before a temporary string.
        std::string text = "x";
        text += std::to_string(value);
        return text;
    }
    default:
        return {};
    }
}

void GeneratorDialogModel::updateWaterThreshold() {
    const float coverage = static_cast<float>(sliderValue(kCoverageSlider));
    generator.threshold = generator.low + coverage / 100.0f * (generator.high - generator.low);
}

void GeneratorDialogModel::generate(const ProgressCallback& progress) {
    // Calling an empty std::function would throw, so a cleared seedSource falls back to the clock.
    const uint32_t seed = seedSource ? seedSource() : seedFromClock();
    if (settings.method == GeneratorMethod::Plasma) {
        generatePlasma(generator, settings, seed, progress);
    } else {
        generateBlockSoften(generator, settings, seed, progress);
    }
    drawGeneratorPreview(generator, previewImage);
    generated = true;
}

void GeneratorDialogModel::erodeMore(const ProgressCallback& progress) {
    if (!generated) {
        return;
    }
    runErosionPasses(generator, settings, progress);
    drawGeneratorPreview(generator, previewImage);
}

GeneratorDialogModel::OkResult GeneratorDialogModel::ok(TerrainModel& terrain) {
    if (!generated) {
        return OkResult::StayOpen;
    }
    // With no snapshots to lose, or a terrain already 128 x 128, the change goes ahead without a
    // question.
    if (!terrain.undoSnapshots.empty() && (terrain.width != kGeneratorSide || terrain.depth != kGeneratorSide)) {
        const MessageAnswer answer =
            terraformerPort().showMessageBox(kSizeQuestion, "Confirm...", MessageButtons::YesNoCancel, MessageIcon::Question);
        if (answer == MessageAnswer::Cancel) {
            return OkResult::StayOpen;
        }
        if (answer != MessageAnswer::Yes) {
            return OkResult::CloseUnchanged;
        }
    }
    // Comes before the resize and the new heights, while the terrain still has its old shape.
    pushUndoSnapshot(terrain);
    resizeTerrain(terrain, kGeneratorSide, kGeneratorSide);
    // Grid and terrain points are paired by plain index, and the double bound keeps the loop
    // inside the shorter of the two.
    for (size_t i = 0; i < generator.values.size() && i < terrain.points.size(); ++i) {
        terrain.points[i].y = generatedHeight(generator.values[i], generator.threshold, terrain.waterLevel);
    }
    finishTerrainRebuild(terrain);
    return OkResult::Applied;
}

} // namespace terraformer
