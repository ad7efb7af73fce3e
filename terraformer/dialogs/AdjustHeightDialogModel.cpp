/*
 * Turns the chosen radio, the typed amount and the marked-area box into one height change and
 * applies it to the terrain. The setters only store state until ok() reads it through
 * adjustment().
 */
#include "terraformer/dialogs/AdjustHeightDialogModel.h"

#include "terraformer/util/DialogNumber.h"

namespace terraformer {

void AdjustHeightDialogModel::chooseRadio(int radioId) {
    // Relies on the three radio ids running from 1067 to 1069 without a gap.
    if (radioId >= kRaiseLandRadio && radioId <= kExactHeightRadio) {
        checkedRadio = radioId;
    }
}

bool AdjustHeightDialogModel::radioChecked(int radioId) const {
    return radioId == checkedRadio;
}

HeightAdjustment AdjustHeightDialogModel::adjustment() const {
    HeightAdjustment result;
    result.amount = readDialogNumber(amountText);
    result.mode = checkedRadio == kRaiseLandRadio
                      ? HeightAdjustmentMode::Raise
                      : (checkedRadio == kLowerLandRadio ? HeightAdjustmentMode::Lower : HeightAdjustmentMode::Exact);
    result.markedOnly = markedOnly;
    return result;
}

void AdjustHeightDialogModel::ok(TerrainModel& terrain, HeightFilterSettings& settings) const {
    // Taken before the heights change, so undo returns to the state before OK.
    pushUndoSnapshot(terrain);
    settings.adjustMarkedOnly = markedOnly;
    applyHeightAdjustment(terrain, adjustment());
    rebuildMarkerShapes(terrain);
    computeNormals(terrain);
}

} // namespace terraformer
