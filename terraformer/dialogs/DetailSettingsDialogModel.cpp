#include "terraformer/dialogs/DetailSettingsDialogModel.h"

#include <algorithm>
#include <cstdint>

#include "terraformer/dialogs/DialogNumber.h"

namespace terraformer {

namespace {

int keptSide(int value) {
    return std::clamp(value, kDetailSideMinimum, kDetailSideMaximum);
}

std::string cellSizeText(int points) {
    const float metres = 1024.0f / static_cast<float>(points);
    return formatTwoDecimals(metres) + "m / " + formatTwoDecimals(metres * 3.28084f) + "ft";
}

} // namespace

DetailSettingsDialogModel::DetailSettingsDialogModel(int width, int depth)
    : widthPoints(keptSide(width)), depthPoints(keptSide(depth)) {}

void DetailSettingsDialogModel::setSliderValue(int sliderId, int value) {
    if (sliderId != kDetailWidthSlider && sliderId != kDetailDepthSlider) {
        return;
    }
    int& moved = sliderId == kDetailWidthSlider ? widthPoints : depthPoints;
    moved = keptSide(value);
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
        return cellSizeText(widthPoints);
    case kDetailDepthCellLabel:
        return cellSizeText(depthPoints);
    case kPolygonCountLabel:
        return std::to_string(static_cast<int64_t>(2 * widthPoints - 2) * (depthPoints - 1));
    default:
        return {};
    }
}

} // namespace terraformer
