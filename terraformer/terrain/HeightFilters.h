#pragma once
#include <array>
#include <string>

#include "terraformer/terrain/TerrainModel.h"

namespace terraformer {

// What the Apply Filter and Adjust Height dialogs remember for the program's run (never stored
// on disk). The Auto Calculate box is not remembered: it opens checked every time.
struct HeightFilterSettings {
    std::array<float, 9> matrix{0, 1, 0, 1, 2, 1, 0, 1, 0};  // rows top to bottom
    float divisor = 6.0f;
    int repeats = 1;  // 1..50
    bool filterMarkedOnly = false;
    bool adjustMarkedOnly = false;
};

// One run of the filter as the dialog's fields give it.
struct FilterRequest {
    std::array<float, 9> matrix{};
    float divisor = 0.0f;        // used without autoCalculate
    bool autoCalculate = true;   // the divisor is the sum of the matrix
    bool markedOnly = false;     // only primary and area points change
};

// A 3 x 3 convolution of the heights (the top row applies to the row before a point, the left
// column to the column before it; points outside read 0), divided and clamped to -10..150. A
// divisor of 0 answers false and changes nothing; otherwise the matrix and divisor are
// remembered in settings. A point whose result is not finite keeps its old height, so no
// height ever becomes NaN or infinite. Marker shapes and normals are left to the caller.
bool applyFilter(TerrainModel& model, HeightFilterSettings& settings, const FilterRequest& request);

enum class HeightAdjustmentMode { Raise, Lower, Exact };

struct HeightAdjustment {
    HeightAdjustmentMode mode = HeightAdjustmentMode::Raise;
    float amount = 10.0f;
    bool markedOnly = false;  // only primary and area points change
};

// Raises, lowers or sets the qualifying heights, clamped to -10..150; a result that is not
// finite keeps the old height.
void applyHeightAdjustment(TerrainModel& model, const HeightAdjustment& adjustment);

// A preset of the Apply Filter dialog: the texts it writes into the corner, edge (beside the
// centre) and centre fields and the divisor field, and the Auto Calculate box.
struct FilterPreset {
    const char* name;
    const char* corner;
    const char* edge;
    const char* centre;
    const char* divisor;
    bool autoCalculate;
};

inline constexpr std::array<FilterPreset, 6> kFilterPresets{{
    {"Soften Sharp Edges", "0.0", "1.0", "5.0", "9.0", true},
    {"Smooth Features", "0.0", "1.0", "1.0", "5.0", true},
    {"Soft Flowing Features", "1.0", "2.0", "2.0", "14.0", true},
    {"Raise Features", "0.0", "0.0", "4.0", "3.0", false},
    {"Lower Features", "0.0", "0.0", "3.0", "4.0", false},
    {"Enhance Roughness", "0.0", "-1.0", "10.0", "6.0", true},
}};

// The request a preset fills in (its texts read as numbers), marked-only off.
FilterRequest filterRequestFromPreset(const FilterPreset& preset);

} // namespace terraformer
