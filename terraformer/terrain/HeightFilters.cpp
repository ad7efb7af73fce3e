/*
 * Changes terrain heights in bulk, either by a 3 x 3 weighting of each point's neighbourhood or by
 * one amount for the qualifying points. applyFilter collects its results in a separate buffer and
 * puts them into the model at the end, while applyHeightAdjustment works in place, since a point
 * there depends on itself alone. Both pass each result through toolHeightOrOld with the old height
 * as fallback, and neither rebuilds anything derived from the heights.
 */
#include "terraformer/terrain/HeightFilters.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace terraformer {

namespace {

bool qualifies(const TerrainModel& model, size_t index, bool markedOnly) {
    return !markedOnly || model.markers[index] == kMarkerPrimary || model.markers[index] == kMarkerArea;
}

// from_chars ignores the locale, so the decimal point reads the same everywhere; a text that is no
// number leaves 0.
float presetNumber(const char* text) {
    float value = 0.0f;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

} // namespace

bool applyFilter(TerrainModel& model, HeightFilterSettings& settings, const FilterRequest& request) {
    float divisor = request.divisor;
    if (request.autoCalculate) {
        divisor = 0.0f;
        for (float value : request.matrix) {
            divisor += value;
        }
    }
    // Neither model nor settings has been touched yet. Weights that cancel out, such as -1, 0, 1
    // in each row, end here under autoCalculate.
    if (divisor == 0.0f) {
        return false;
    }
    settings.matrix = request.matrix;
    settings.divisor = divisor;
    // Starts as a copy of the heights, so skipped points come back unchanged and each sum reads
    // unfiltered neighbours whatever the scan order.
    std::vector<float> filtered(model.points.size());
    for (size_t i = 0; i < model.points.size(); ++i) {
        filtered[i] = model.points[i].y;
    }
    for (int row = 0; row < model.depth; ++row) {
        for (int column = 0; column < model.width; ++column) {
            const size_t index = model.indexOf(column, row);
            if (!qualifies(model, index, request.markedOnly)) {
                continue;
            }
            // In double: nine products of finite floats cannot overflow it, so fields such as
            // "1e38" and "-1e38" give a large sum that the clamp keeps, never inf - inf = NaN.
            double sum = 0.0;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    sum += double{request.matrix[(dr + 1) * 3 + dc + 1]} * gridHeightAt(model, column + dc, row + dr);
                }
            }
            filtered[index] = toolHeightOrOld(sum / divisor, filtered[index]);
        }
    }
    for (size_t i = 0; i < model.points.size(); ++i) {
        model.points[i].y = filtered[i];
    }
    return true;
}

void applyHeightAdjustment(TerrainModel& model, const HeightAdjustment& adjustment) {
    for (size_t i = 0; i < model.points.size(); ++i) {
        if (!qualifies(model, i, adjustment.markedOnly)) {
            continue;
        }
        float& height = model.points[i].y;
        switch (adjustment.mode) {
        case HeightAdjustmentMode::Raise:
            height = toolHeightOrOld(double{height} + adjustment.amount, height);
            break;
        case HeightAdjustmentMode::Lower:
            height = toolHeightOrOld(double{height} - adjustment.amount, height);
            break;
        case HeightAdjustmentMode::Exact:
            height = toolHeightOrOld(adjustment.amount, height);
            break;
        }
    }
}

FilterRequest filterRequestFromPreset(const FilterPreset& preset) {
    const float corner = presetNumber(preset.corner);
    const float edge = presetNumber(preset.edge);
    FilterRequest request;
    // Soften Sharp Edges gives {0, 1, 0, 1, 5, 1, 0, 1, 0}, which autoCalculate sums to 9.
    request.matrix = {corner, edge, corner, edge, presetNumber(preset.centre), edge, corner, edge, corner};
    request.divisor = presetNumber(preset.divisor);
    request.autoCalculate = preset.autoCalculate;
    return request;
}

} // namespace terraformer
