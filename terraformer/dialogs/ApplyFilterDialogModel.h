#pragma once
#include <array>
#include <string>

#include "terraformer/terrain/HeightFilters.h"
#include "terraformer/terrain/TerrainModel.h"

namespace terraformer {

// Control ids of the Apply Filter dialog.
enum ApplyFilterControlId : int {
    kFilterMatrixFirstField = 1047,  // 1047..1055: the matrix row by row, top row first
    kFilterMatrixLastField = 1055,
    kFilterFirstPresetButton = 1056,  // 1056..1061: kFilterPresets in order
    kFilterLastPresetButton = 1061,
    kFilterRepeatsLabel = 1062,
    kFilterRepeatsSlider = 1063,
    kFilterMarkedOnlyBox = 1064,
    kFilterDivisorField = 1065,
    kFilterAutoCalculateBox = 1066,
};

inline constexpr int kFilterRepeatsMinimum = 1;
inline constexpr int kFilterRepeatsMaximum = 50;

inline constexpr const char* kZeroDivisorMessage = "The Divisor can not be equal to Zero!";

// What the Apply Filter dialog holds and does, without a window. It opens on the remembered
// matrix, divisor, repeats and marked-only box; Auto Calculate opens checked every time.
class ApplyFilterDialogModel {
public:
    enum class OkResult { StayOpen, Close };

    explicit ApplyFilterDialogModel(const HeightFilterSettings& settings);

    // The nine matrix fields and the divisor field; empty for another id.
    std::string fieldText(int fieldId) const;
    void setFieldText(int fieldId, const std::string& text);
    bool boxChecked(int boxId) const;
    void setBoxChecked(int boxId, bool checked);

    // Kept to 1..50; the label shows it.
    void setRepeats(int value);
    int repeats() const { return repeatCount; }
    std::string repeatsLabel() const;

    // A preset button fills the matrix, the divisor and Auto Calculate; other ids do nothing.
    void pressPreset(int buttonId);

    // The fields as the filter reads them.
    FilterRequest request() const;

    // OK: takes an undo snapshot, remembers repeats and marked-only and filters. A zero divisor
    // is refused with a warning and leaves the heights, the remembered matrix and the snapshots
    // as they were (the dialog stays open); otherwise the filter runs its repeats and the marker
    // shapes and normals follow.
    OkResult ok(TerrainModel& terrain, HeightFilterSettings& settings) const;

private:
    std::array<std::string, 9> matrixTexts;
    std::string divisorText;
    int repeatCount = 1;
    bool markedOnly = false;
    bool autoCalculate = true;
};

} // namespace terraformer
