#pragma once
#include <string>

#include "terraformer/terrain/HeightFilters.h"
#include "terraformer/terrain/TerrainModel.h"

namespace terraformer {

// Control ids of the Adjust Height dialog.
enum AdjustHeightControlId : int {
    kRaiseLandRadio = 1067,
    kLowerLandRadio = 1068,
    kExactHeightRadio = 1069,
    kAdjustmentField = 1070,
    kAdjustMarkedOnlyBox = 1071,
};

// What the Adjust Height dialog holds and does, without a window. It opens on "Raise Land",
// "10.0" and the remembered marked-area box.
class AdjustHeightDialogModel {
public:
    explicit AdjustHeightDialogModel(const HeightFilterSettings& settings) : markedOnly(settings.adjustMarkedOnly) {}

    // One of the three radio ids; another id does nothing.
    void chooseRadio(int radioId);
    bool radioChecked(int radioId) const;
    std::string fieldText() const { return amountText; }
    void setFieldText(const std::string& text) { amountText = text; }
    bool markedOnlyChecked() const { return markedOnly; }
    void setMarkedOnlyChecked(bool checked) { markedOnly = checked; }

    HeightAdjustment adjustment() const;

    // OK: an undo snapshot, the box remembered, the heights adjusted, marker shapes and normals
    // rebuilt. The dialog then closes.
    void ok(TerrainModel& terrain, HeightFilterSettings& settings) const;

private:
    int checkedRadio = kRaiseLandRadio;
    std::string amountText = "10.0";
    bool markedOnly = false;
};

} // namespace terraformer
