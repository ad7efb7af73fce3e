/*
 * Holds a grid size in points while it is being chosen and derives the label texts from it on
 * demand. Sliders and presets write the two sides, and labelText() computes from their current
 * values, so no label can go stale. The terrain's own grid is kept only to decide which cell size
 * to show.
 */
#include "terraformer/dialogs/DetailSettingsDialogModel.h"

#include <algorithm>
#include <cstdint>

#include "terraformer/util/DialogNumber.h"

namespace terraformer {

namespace {

int keptSide(int value) {
    return std::clamp(value, kDetailSideMinimum, kDetailSideMaximum);
}

} // namespace

DetailSettingsDialogModel::DetailSettingsDialogModel(int width, int depth, const DetailGrid& terrainGrid)
    : widthPoints(width), depthPoints(depth), grid(terrainGrid) {}

std::string DetailSettingsDialogModel::cellSizeText(int points, float ownCellSize) const {
    // Both sides must match: changing only the depth also switches the width label to the resized
    // cell. At 128 points that is 1024 / 128, shown as 8.00m / 26.25ft.
    const bool ownSize = widthPoints == grid.width && depthPoints == grid.depth && ownCellSize > 0.0f;
    const float metres = ownSize ? ownCellSize : 1024.0f / static_cast<float>(std::max(points, 1));
    return formatTwoDecimals(metres) + "m / " + formatTwoDecimals(metres * 3.28084f) + "ft";
}

void DetailSettingsDialogModel::setSliderValue(int sliderId, int value) {
    if (sliderId != kDetailWidthSlider && sliderId != kDetailDepthSlider) {
        return;
    }
    int& moved = sliderId == kDetailWidthSlider ? widthPoints : depthPoints;
    moved = keptSide(value);
    // Checking the box does not level the sides by itself; the next slider move does, with the
    // moved side winning.
    if (equal) {
        widthPoints = depthPoints = moved;
    }
}

int DetailSettingsDialogModel::sliderValue(int sliderId) const {
    return sliderId == kDetailWidthSlider ? widthPoints : (sliderId == kDetailDepthSlider ? depthPoints : 0);
}

void DetailSettingsDialogModel::pressPreset(int buttonId) {
    const int side = buttonId == kLowDetailButton      ? 64
                     : buttonId == kMediumDetailButton ? 128
                     : buttonId == kHighDetailButton   ? 256
                                                       : 0;
    // A preset sets both sides whether or not they are kept equal.
    if (side != 0) {
        widthPoints = depthPoints = side;
    }
}

std::string DetailSettingsDialogModel::labelText(int labelId) const {
    switch (labelId) {
    case kDetailWidthLabel:
        return std::to_string(widthPoints);
    case kDetailDepthLabel:
        return std::to_string(depthPoints);
    case kDetailWidthCellLabel:
        return cellSizeText(widthPoints, grid.cellSizeX);
    case kDetailDepthCellLabel:
        return cellSizeText(depthPoints, grid.cellSizeZ);
    case kPolygonCountLabel:
        // Two triangles per grid cell: 128 x 128 points give 254 * 127 = 32258. The cast makes the
        // product 64-bit.
        return std::to_string(static_cast<int64_t>(2 * widthPoints - 2) * (depthPoints - 1));
    default:
        return {};
    }
}

} // namespace terraformer
