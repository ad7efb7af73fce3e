/*
 * Keeps the filter's matrix and divisor as the text in the fields and turns them into numbers only
 * when request() is called. Presets and typing write the same texts, so ok() treats both alike.
 * ok() then filters the terrain, using the first run to find out whether the divisor is accepted.
 */
#include "terraformer/dialogs/ApplyFilterDialogModel.h"

#include <algorithm>

#include "terraformer/util/DialogNumber.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

bool isMatrixField(int id) {
    return id >= kFilterMatrixFirstField && id <= kFilterMatrixLastField;
}

} // namespace

ApplyFilterDialogModel::ApplyFilterDialogModel(const HeightFilterSettings& settings)
    : divisorText(formatOneDecimal(settings.divisor)),
      repeatCount(std::clamp(settings.repeats, kFilterRepeatsMinimum, kFilterRepeatsMaximum)),
      markedOnly(settings.filterMarkedOnly) {
    for (size_t i = 0; i < matrixTexts.size(); ++i) {
        matrixTexts[i] = formatOneDecimal(settings.matrix[i]);
    }
}

std::string ApplyFilterDialogModel::fieldText(int fieldId) const {
    if (isMatrixField(fieldId)) {
        // The fields' ids are consecutive, so the offset is the matrix index: field 1051 gives 4,
        // the centre.
        return matrixTexts[static_cast<size_t>(fieldId - kFilterMatrixFirstField)];
    }
    return fieldId == kFilterDivisorField ? divisorText : std::string();
}

void ApplyFilterDialogModel::setFieldText(int fieldId, const std::string& text) {
    if (isMatrixField(fieldId)) {
        matrixTexts[static_cast<size_t>(fieldId - kFilterMatrixFirstField)] = text;
    } else if (fieldId == kFilterDivisorField) {
        divisorText = text;
    }
}

bool ApplyFilterDialogModel::boxChecked(int boxId) const {
    return boxId == kFilterMarkedOnlyBox ? markedOnly : (boxId == kFilterAutoCalculateBox ? autoCalculate : false);
}

void ApplyFilterDialogModel::setBoxChecked(int boxId, bool checked) {
    if (boxId == kFilterMarkedOnlyBox) {
        markedOnly = checked;
    } else if (boxId == kFilterAutoCalculateBox) {
        autoCalculate = checked;
    }
}

void ApplyFilterDialogModel::setRepeats(int value) {
    repeatCount = std::clamp(value, kFilterRepeatsMinimum, kFilterRepeatsMaximum);
}

std::string ApplyFilterDialogModel::repeatsLabel() const {
    return std::to_string(repeatCount);
}

void ApplyFilterDialogModel::pressPreset(int buttonId) {
    if (buttonId < kFilterFirstPresetButton || buttonId > kFilterLastPresetButton) {
        return;
    }
    const FilterPreset& preset = kFilterPresets[static_cast<size_t>(buttonId - kFilterFirstPresetButton)];
    for (size_t i = 0; i < matrixTexts.size(); ++i) {
        // In the row by row matrix index 4 is the centre, 1, 3, 5 and 7 are the edges, and 0, 2, 6
        // and 8 the corners.
        const bool centre = i == 4;
        const bool edge = i % 2 == 1;  // the four points beside the centre
        matrixTexts[i] = centre ? preset.centre : (edge ? preset.edge : preset.corner);
    }
    divisorText = preset.divisor;
    autoCalculate = preset.autoCalculate;
}

FilterRequest ApplyFilterDialogModel::request() const {
    FilterRequest request;
    for (size_t i = 0; i < matrixTexts.size(); ++i) {
        request.matrix[i] = readDialogNumber(matrixTexts[i]);
    }
    request.divisor = readDialogNumber(divisorText);
    request.autoCalculate = autoCalculate;
    request.markedOnly = markedOnly;
    return request;
}

ApplyFilterDialogModel::OkResult ApplyFilterDialogModel::ok(TerrainModel& terrain,
                                                            HeightFilterSettings& settings) const {
    // A full snapshot list loses its oldest entry to the new one: keep the list to put back.
    const std::deque<UndoSnapshot> snapshotsBefore = terrain.undoSnapshots;
    pushUndoSnapshot(terrain);
    // Stored before the divisor is checked, so a refused filter still leaves these two remembered.
    settings.repeats = repeatCount;
    settings.filterMarkedOnly = markedOnly;
    // The texts are read once, so each run uses the same numbers.
    const FilterRequest filter = request();
    if (!applyFilter(terrain, settings, filter)) {
        terrain.undoSnapshots = snapshotsBefore;
        terraformerPort().showMessageBox(kZeroDivisorMessage, "Warning!", MessageButtons::Ok, MessageIcon::Warning);
        return OkResult::StayOpen;
    }
    // Starts at 1 because the call above was already the first run: with a repeat count of 3 the
    // loop adds two.
    for (int run = 1; run < repeatCount; ++run) {
        applyFilter(terrain, settings, filter);
    }
    // Done once after the last run, since only the final heights matter to the shapes and normals.
    rebuildMarkerShapes(terrain);
    computeNormals(terrain);
    return OkResult::Close;
}

} // namespace terraformer
