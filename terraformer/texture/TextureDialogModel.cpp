/*
 * Keeps what the texture dialog shows and turns it into a terrain texture. Field texts stay as
 * typed and are read as numbers only when a texture is created, so a later change of a setting
 * leaves the image as it is until the next creation. Creating paints the image and sets the flag
 * that enables the save button and lets saving go ahead. Blurring changes that same image in
 * place, and saving writes it to a file and may lay it on the terrain.
 */
#include "terraformer/texture/TextureDialogModel.h"

#include <algorithm>

#include "terraformer/util/DialogNumber.h"
#include "terraformer/texture/TextureFolder.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

const char* const kOutsideFolderQuestion =
    "Can not use or apply texture unless saved in the \"TeraTextures\" folder or a subfolder within!\n"
    "Cancel and go back?";

// The class of a variation slider (1087..1090) or its label (1091..1094); -1 for other ids.
int classOfVariationControl(int id) {
    // The ids must stay consecutive and in the order of TextureClass, since the distance from the
    // first is used as the class: slider 1089 gives 2, the sand class.
    if (id >= kGrassVariationSlider && id <= kSnowVariationSlider) {
        return id - kGrassVariationSlider;
    }
    if (id >= kGrassVariationLabel && id <= kSnowVariationLabel) {
        return id - kGrassVariationLabel;
    }
    return -1;
}

} // namespace

TextureDialogModel::TextureDialogModel() {
    const TextureSettings start;
    colours = start.colours;
    variations = start.variations;
    allocatePreviewBitmap(textureImage, kTextureSide, kTextureSide);
    // The swatches are painted from the colours, so they are filled once those are set.
    fillColourSwatches(swatchImages, colours);
}

std::string TextureDialogModel::fieldText(int fieldId) const {
    switch (fieldId) {
    case kGrassShiftField:
        return grassShiftText;
    case kSandHeightField:
        return sandHeightText;
    case kSnowHeightField:
        return snowHeightText;
    default:
        return {};
    }
}

void TextureDialogModel::setFieldText(int fieldId, const std::string& text) {
    switch (fieldId) {
    case kGrassShiftField:
        grassShiftText = text;
        break;
    case kSandHeightField:
        sandHeightText = text;
        break;
    case kSnowHeightField:
        snowHeightText = text;
        break;
    default:
        break;
    }
}

bool TextureDialogModel::boxChecked(int boxId) const {
    return boxId == kSandBox ? sandChecked : (boxId == kSnowBox ? snowChecked : false);
}

void TextureDialogModel::setBoxChecked(int boxId, bool checked) {
    if (boxId == kSandBox) {
        sandChecked = checked;
    } else if (boxId == kSnowBox) {
        snowChecked = checked;
    }
}

bool TextureDialogModel::bandEnabled(TextureClass kind) const {
    // Grass and rock have no check box, so their bands are enabled at all times.
    return kind == kSandClass ? sandChecked : (kind == kSnowClass ? snowChecked : true);
}

bool TextureDialogModel::controlEnabled(int controlId) const {
    if (controlId == kSaveTextureButton) {
        return created;
    }
    if (controlId == kSandHeightField) {
        return sandChecked;
    }
    if (controlId == kSnowHeightField) {
        return snowChecked;
    }
    const int kind = classOfVariationControl(controlId);
    // An id that belongs to no class gives -1 and counts as enabled.
    return kind < 0 || bandEnabled(static_cast<TextureClass>(kind));
}

void TextureDialogModel::setVariation(int sliderId, int value) {
    const int kind = classOfVariationControl(sliderId);
    // Label ids map to a class too; the second test keeps them from changing a variation.
    if (kind >= 0 && sliderId <= kSnowVariationSlider) {
        variations[static_cast<size_t>(kind)] = std::clamp(value, 0, kVariationMaximum);
    }
}

int TextureDialogModel::variation(int sliderId) const {
    const int kind = classOfVariationControl(sliderId);
    return kind < 0 ? 0 : variations[static_cast<size_t>(kind)];
}

std::string TextureDialogModel::labelText(int labelId) const {
    return labelId >= kGrassVariationLabel && labelId <= kSnowVariationLabel ? std::to_string(variation(labelId))
                                                                             : std::string();
}

// The index of a swatch place is also its class, and all four borders belong to the swatch. A
// swatch whose band is switched off ignores the click. True means a colour was chosen and the
// swatches were repainted.
bool TextureDialogModel::clickAt(int x, int y) {
    for (size_t kind = 0; kind < kSwatchPlaces.size(); ++kind) {
        const SwatchPlace& place = kSwatchPlaces[kind];
        if (x < place.left || x > place.right || y < place.top || y > place.bottom ||
            !bandEnabled(static_cast<TextureClass>(kind))) {
            continue;
        }
        // The colour dialog works on a copy, so declining it leaves the class colour unchanged.
        RgbColour chosen = colours[kind];
        if (!terraformerPort().chooseColour(chosen)) {
            return false;
        }
        colours[kind] = chosen;
        fillColourSwatches(swatchImages, colours);
        return true;
    }
    return false;
}

TextureSettings TextureDialogModel::settings() const {
    TextureSettings settings;
    settings.grassShift = readDialogNumber(grassShiftText);
    settings.sandEnabled = sandChecked;
    // The height is read even when its box is unchecked; buildTerrainTexture then ignores it and
    // uses a limit of -999 for sand or 999 for snow.
    settings.sandHeight = readDialogNumber(sandHeightText);
    settings.snowEnabled = snowChecked;
    settings.snowHeight = readDialogNumber(snowHeightText);
    settings.colours = colours;
    settings.variations = variations;
    return settings;
}

void TextureDialogModel::createTexture(const TerrainModel& terrain, const ProgressCallback& progress) {
    // With a seedSource the seed is the caller's choice, so the same seed and settings paint the
    // same texture again; without one the clock supplies it.
    buildTerrainTexture(textureImage, terrain, settings(), seedSource ? seedSource() : seedFromClock(), progress);
    created = true;
}

// Each pass blurs the result of the one before. The progress is rounded down to whole percents and
// reaches exactly 100 after the last pass.
void TextureDialogModel::blurTexture(const ProgressCallback& progress) {
    reportProgress(progress, 0);
    for (int pass = 1; pass <= kBlurPasses; ++pass) {
        blurTerrainTexture(textureImage);
        reportProgress(progress, pass * 100 / kBlurPasses);
    }
}

// The save dialog opens in the TeraTextures folder. A path outside it is only written after the
// user declines to go back, and never applied. A texture that cannot be written is reported and
// the dialog stays open with the texture; the terrain keeps its ground. One written inside the
// folder becomes the ground, stretched once over the terrain.
TextureDialogModel::SaveResult TextureDialogModel::saveTexture(TerrainModel& terrain) {
    if (!created) {
        return SaveResult::StayOpen;
    }
    TerraformerPort& port = terraformerPort();
    std::string path;
    if (!port.showSaveFileDialog(path, "Save Texture As...", "TGA Files (*.tga)|*.tga", "tga", textureFolder())) {
        return SaveResult::StayOpen;
    }
    std::string name;
    const bool inFolder = textureNameInFolder(path, name);
    // The question asks whether to go back, so Yes keeps the dialog open and any other answer goes
    // on to write the file. Inside the folder nothing is asked.
    if (!inFolder && port.showMessageBox(kOutsideFolderQuestion, "Warning!", MessageButtons::YesNo,
                                         MessageIcon::Question) == MessageAnswer::Yes) {
        return SaveResult::StayOpen;
    }
    if (!writeTGA(textureImage, path)) {
        port.showMessageBox("Could not create file!", "Error!", MessageButtons::Ok, MessageIcon::Error);
        return SaveResult::StayOpen;
    }
    if (inFolder) {
        // The file is already written and its name set before the terrain's textures are loaded
        // again.
        terrain.groundTexture = name;
        terrain.groundRepeats = 1.0f;
        layOutGridPoints(terrain);
        computeNormals(terrain);
        loadTerrainTextures(terrain, true, false, false);
    }
    // A texture written outside the folder closes the dialog as well, with the terrain left as it
    // was.
    return SaveResult::Close;
}

} // namespace terraformer
