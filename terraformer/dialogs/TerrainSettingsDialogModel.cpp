/*
 * Edits a copy of the terrain's settings and writes it to the terrain only in ok(). Sliders,
 * boxes, presets and image clicks change the copy, and loadPreviews() rereads the pictures from
 * its names and enabled flags, so those must be set before it is called. Message boxes, the file
 * dialog and repaints go through the port, and the detail dialog is a callback. ok() either
 * resizes the terrain or writes the settings, then rebuilds what depends on them.
 */
#include "terraformer/dialogs/TerrainSettingsDialogModel.h"

#include <algorithm>

#include "terraformer/texture/TextureFolder.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

// Side of the placeholder image used when a preview has no picture to show.
constexpr int kBlackPreviewSide = 8;

struct SliderRange {
    int minimum;
    int maximum;
};

SliderRange rangeOf(int sliderId) {
    switch (sliderId) {
    case kReflectionSlider:
        return {0, 255};
    case kWavesSlider:
        return {0, 100};
    // The three repeats sliders start at 1. An unknown id lands here too, but the callers' own
    // switches ignore it.
    default:
        return {1, 255};
    }
}

void readPreview(TerraImage& image, const std::string& name, bool shown) {
    const std::string path = shown ? terrainTexturePath(name) : std::string();
    // A layer that is switched off, a texture without a path and a file that fails to load all end
    // in the placeholder, so the bitmap below always has an image to be made from.
    if (path.empty() || !loadImageFile(image, path)) {
        allocateImage(image, kBlackPreviewSide, kBlackPreviewSide);
    }
    createPreviewBitmap(image);
}

// Indexed by the same slot as kSettingsPreviewPlaces, so the two orders must agree.
const char* const kPreviewTitles[3] = {"Select Ground Image...", "Select Detail Image...", "Select Water Image..."};

} // namespace

TerrainSettingsDialogModel::TerrainSettingsDialogModel(const TerrainModel& terrain)
    : terrainGrid{terrain.width, terrain.depth, terrain.cellSizeX, terrain.cellSizeZ} {
    copy.width = terrain.width;
    copy.depth = terrain.depth;
    copy.groundRepeats = terrain.groundRepeats;
    copy.detailRepeats = terrain.detailRepeats;
    copy.waterRepeats = terrain.waterRepeats;
    copy.reflection = terrain.waterReflection;
    copy.ground = terrain.groundTexture;
    copy.detail = terrain.detailTexture;
    copy.water = terrain.waterTexture;
    copy.detailEnabled = terrain.detailEnabled;
    copy.waterEnabled = terrain.waterEnabled;
    copy.wavesEnabled = terrain.wavesEnabled;
    copy.waves = terrain.waves;
    // Comes last because the previews read the names and enabled flags copied above.
    loadPreviews(true, true, true);
}

void TerrainSettingsDialogModel::loadPreviews(bool ground, bool detail, bool water) {
    if (ground) {
        readPreview(previews[kGroundTextureSlot], copy.ground, true);
    }
    if (detail) {
        readPreview(previews[kDetailTextureSlot], copy.detail, copy.detailEnabled);
    }
    if (water) {
        readPreview(previews[kWaterTextureSlot], copy.water, copy.waterEnabled);
    }
}

void TerrainSettingsDialogModel::setSliderValue(int sliderId, int value) {
    const SliderRange range = rangeOf(sliderId);
    const int kept = std::clamp(value, range.minimum, range.maximum);
    switch (sliderId) {
    case kGroundRepeatsSlider:
        copy.groundRepeats = static_cast<float>(kept);
        break;
    case kDetailRepeatsSlider:
        copy.detailRepeats = static_cast<float>(kept);
        break;
    case kWaterRepeatsSlider:
        copy.waterRepeats = static_cast<float>(kept);
        break;
    case kReflectionSlider:
        copy.reflection = static_cast<uint8_t>(kept);
        break;
    case kWavesSlider:
        copy.waves = static_cast<float>(kept) * 0.01f;
        // Moving the slider turns the waves on, even at position 0.
        copy.wavesEnabled = true;
        break;
    default:
        break;
    }
}

int TerrainSettingsDialogModel::sliderValue(int sliderId) const {
    const SliderRange range = rangeOf(sliderId);
    // The inner clamp bounds the float before the cast, as converting one beyond int's range is
    // undefined. A stored 5000 becomes 1000, then 255 on a repeats slider.
    auto position = [&](float value) {
        // Truncated like the opening does; a stored value outside the slider shows at its end.
        return std::clamp(static_cast<int>(std::clamp(value, -1.0f, 1000.0f)), range.minimum, range.maximum);
    };
    switch (sliderId) {
    case kGroundRepeatsSlider:
        return position(copy.groundRepeats);
    case kDetailRepeatsSlider:
        return position(copy.detailRepeats);
    case kWaterRepeatsSlider:
        return position(copy.waterRepeats);
    case kReflectionSlider:
        // Needs no clamp: a uint8_t already fits the slider's 0..255.
        return copy.reflection;
    case kWavesSlider:
        return position(copy.waves * 100.0f);
    default:
        return 0;
    }
}

std::string TerrainSettingsDialogModel::labelText(int labelId) const {
    switch (labelId) {
    case kGroundRepeatsLabel:
        return std::to_string(sliderValue(kGroundRepeatsSlider));
    case kDetailRepeatsLabel:
        return std::to_string(sliderValue(kDetailRepeatsSlider));
    case kWaterRepeatsLabel:
        return std::to_string(sliderValue(kWaterRepeatsSlider));
    case kReflectionLabel:
        // The percentage runs against the slider: 255 shows 0% and 0 shows 100%. The factor is 100
        // / 255 and the result is truncated, so the Pool preset's 128 gives 127 * 0.392 = 49.8,
        // shown as 49%.
        return std::to_string(static_cast<int>(static_cast<float>(255 - copy.reflection) * 0.39215687f)) + "%";
    case kWavesLabel:
        return std::to_string(sliderValue(kWavesSlider)) + "%";
    default:
        return {};
    }
}

void TerrainSettingsDialogModel::setBoxChecked(int boxId, bool checked) {
    if (boxId == kDetailEnabledBox) {
        copy.detailEnabled = checked;
    } else if (boxId == kWaterEnabledBox) {
        copy.waterEnabled = checked;
    }
}

bool TerrainSettingsDialogModel::boxChecked(int boxId) const {
    return boxId == kDetailEnabledBox ? copy.detailEnabled : (boxId == kWaterEnabledBox ? copy.waterEnabled : false);
}

void TerrainSettingsDialogModel::pressPreset(int buttonId) {
    if (buttonId >= kFirstLandPresetButton && buttonId <= kLastLandPresetButton) {
        // The button's offset is the row: 1028 gives row 2, Sandstone.
        const LandPreset& preset = kLandPresets[static_cast<size_t>(buttonId - kFirstLandPresetButton)];
        copy.ground = preset.ground;
        copy.detail = preset.detail;
        copy.groundRepeats = preset.groundRepeats;
        copy.detailRepeats = preset.detailRepeats;
        copy.detailEnabled = preset.detailEnabled;
        loadPreviews(true, true, false);
    } else if (buttonId >= kFirstWaterPresetButton && buttonId <= kLastWaterPresetButton) {
        const WaterPreset& preset = kWaterPresets[static_cast<size_t>(buttonId - kFirstWaterPresetButton)];
        copy.water = preset.texture;
        copy.waterRepeats = preset.repeats;
        copy.reflection = preset.reflection;
        copy.waves = preset.waves;
        // Set before the reload, since the water picture is read only while water is enabled.
        // Waves are enabled even for Frozen, whose height is 0.
        copy.waterEnabled = true;
        copy.wavesEnabled = true;
        loadPreviews(false, false, true);
    }
}

bool TerrainSettingsDialogModel::clickAt(int x, int y) {
    for (size_t slot = 0; slot < kSettingsPreviewPlaces.size(); ++slot) {
        const PreviewPlace& place = kSettingsPreviewPlaces[slot];
        // Skips to the next preview unless the point is inside; the places do not overlap, so at
        // most one matches.
        if (x < place.left || x > place.right || y < place.top || y > place.bottom) {
            continue;
        }
        std::string path;
        // Closing the file dialog without a choice leaves the copy as it was.
        if (!terraformerPort().showOpenFileDialog(path, kPreviewTitles[slot], "Images (*.jpg; *.tga)|*.jpg;*.tga",
                                                  "jpg", textureFolder())) {
            return false;
        }
        std::string name;
        if (!textureNameInFolder(path, name)) {
            terraformerPort().showMessageBox(kOutsideTextureFolderMessage, "Warning!", MessageButtons::Ok,
                                             MessageIcon::Warning);
            return false;
        }
        // A reference into the copy, so the assignment below changes the layer that was clicked.
        std::string& layer = slot == kGroundTextureSlot ? copy.ground : (slot == kDetailTextureSlot ? copy.detail : copy.water);
        layer = name;
        // Only the clicked slot is reread. A detail or water layer that is switched off takes the
        // new name but still shows the placeholder.
        loadPreviews(slot == kGroundTextureSlot, slot == kDetailTextureSlot, slot == kWaterTextureSlot);
        terraformerPort().repaint();
        return true;
    }
    return false;
}

void TerrainSettingsDialogModel::pressTerrainDetail() {
    // The dialog writes through references, so it gets local values; the copy changes only when
    // the answer is accepted.
    int width = copy.width;
    int depth = copy.depth;
    // The callback is tested first because calling an empty std::function throws.
    if (detailDialog && detailDialog(width, depth, terrainGrid) && width >= 0 && depth >= 0) {
        copy.width = width;
        copy.depth = depth;
    }
}

TerrainSettingsDialogModel::OkResult TerrainSettingsDialogModel::ok(TerrainModel& terrain) const {
    bool resize = false;
    // Compared with the terrain's present size, so going back to that size in the detail dialog
    // asks nothing.
    if (copy.width != terrain.width || copy.depth != terrain.depth) {
        const MessageAnswer answer = terraformerPort().showMessageBox(kDetailSizeQuestion, "Confirm...",
                                                                      MessageButtons::YesNoCancel, MessageIcon::Question);
        if (answer == MessageAnswer::Cancel) {
            return OkResult::StayOpen;
        }
        // No leaves resize false, so the settings below are still written while the new size is
        // dropped.
        resize = answer == MessageAnswer::Yes;
    }
    if (resize) {
        // Only the size is passed on: after Yes the other edits in the copy are not written to the
        // terrain.
        resizeTerrain(terrain, copy.width, copy.depth);
    } else {
        terrain.groundTexture = copy.ground;
        terrain.detailTexture = copy.detail;
        terrain.waterTexture = copy.water;
        terrain.groundRepeats = copy.groundRepeats;
        terrain.detailRepeats = copy.detailRepeats;
        terrain.waterRepeats = copy.waterRepeats;
        terrain.detailEnabled = copy.detailEnabled;
        terrain.waterEnabled = copy.waterEnabled;
        terrain.waterReflection = copy.reflection;
        terrain.wavesEnabled = copy.wavesEnabled;
        terrain.waves = copy.waves;
    }
    // Runs for both branches. The points are placed before the normals are computed from the grid,
    // and the textures load after their names have been set.
    layOutGridPoints(terrain);
    computeNormals(terrain);
    loadTerrainTextures(terrain, true, true, true);
    rebuildMarkerShapes(terrain);
    return OkResult::Close;
}

} // namespace terraformer
