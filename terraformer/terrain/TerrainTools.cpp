/*
 * Edits the terrain through its markers: one group of functions decides which points are primary,
 * area or ring, and the other changes heights at those points. The height tools write the primary
 * points, then finishHeightChange smooths the area points around them and rebuilds the shapes and
 * normals of the marked ones. Markers therefore have to be in place before a height tool runs;
 * only cutTrackPath sets its own while it changes heights. refreshMarkerBrush derives area and
 * ring points from the primary ones, so only the primary markers survive it.
 */
#include "terraformer/terrain/TerrainTools.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/platform/Random.h"

namespace terraformer {

namespace {

constexpr int kCutMarkerSize = 10;
// Start value for the lowest-height search in flattenArea. It lies above kMaxHeight, so a search
// that met no primary point can be told from a real result.
constexpr float kNoPrimaryHeight = 999.0f;

void rebuildMarked(TerrainModel& model) {
    rebuildMarkedMarkerShapes(model);
    computeMarkedNormals(model);
}

// After a height change: the auto-smoothing passes, then the marked points' shapes and normals.
void finishHeightChange(TerrainModel& model, const TerrainToolSettings& settings) {
    // The passes change area points only, so primary points keep the height the tool gave them
    // while their surroundings slope towards it. Each pass works on the result of the one before.
    if (settings.autoSmooth) {
        for (int pass = 0; pass < settings.autoSmoothStrength; ++pass) {
            smoothMarkedArea(model);
        }
    }
    // Comes after the smoothing because shapes and normals have to match the final heights.
    rebuildMarked(model);
}

// Hands the callback a reference to each primary point's height, so one helper serves both reading
// and writing. Markers and points share one index, which requires both arrays to have the same
// length.
template <typename Change>
void forEachPrimary(TerrainModel& model, Change change) {
    for (size_t i = 0; i < model.markers.size(); ++i) {
        if (model.markers[i] == kMarkerPrimary) {
            change(model.points[i].y);
        }
    }
}

bool hasEnoughVertices(const TrackImage& track) { return track.vertices.size() >= 2; }

// The styles for which cutTrackPath keeps the larger clearance.
bool isInvertedStyle(int32_t styleId) { return styleId == 2 || styleId == 4 || styleId == 14 || styleId == 15; }

} // namespace

void setMarker(TerrainModel& model, int column, int row, int32_t value) {
    if (!model.contains(column, row)) {
        return;
    }
    int32_t& marker = model.markers[model.indexOf(column, row)];
    // These two refusals let brushes overlap: a later brush's area cannot erase an earlier centre,
    // and its ring cannot cut into an earlier area. An area marker still replaces a ring.
    if ((value == kMarkerArea && marker == kMarkerPrimary) || (value == kMarkerRing && marker != kMarkerNone)) {
        return;
    }
    marker = value;
}

void markCellBrush(TerrainModel& model, const TerrainToolSettings& settings, int column, int row) {
    // The extra point is the ring: size 5 gives reach 6, so 11 x 11 area points inside a 13 x 13
    // square.
    const int reach = settings.markerSize + 1;
    for (int r = row - reach; r <= row + reach; ++r) {
        for (int c = column - reach; c <= column + reach; ++c) {
            const bool onRing = r == row - reach || r == row + reach || c == column - reach || c == column + reach;
            setMarker(model, c, r, onRing ? kMarkerRing : kMarkerArea);
        }
    }
    // Written last because the loop has just put an area marker on an unmarked centre. A centre
    // outside the grid is ignored, yet the part of its brush inside the grid stays marked.
    setMarker(model, column, row, kMarkerPrimary);
}

void unmarkCell(TerrainModel& model, const TerrainToolSettings& settings, int column, int row) {
    setMarker(model, column, row, kMarkerNone);
    // Clears the area and ring the removed point leaves behind; points also covered by another
    // primary point's brush are marked again.
    refreshMarkerBrush(model, settings);
}

void refreshMarkerBrush(TerrainModel& model, const TerrainToolSettings& settings) {
    for (int32_t& marker : model.markers) {
        if (marker != kMarkerPrimary) {
            marker = kMarkerNone;
        }
    }
    // Marking while scanning is sound because a brush adds no primary marker except at its own
    // centre, so the scan never meets one it created itself.
    for (int row = 0; row < model.depth; ++row) {
        for (int column = 0; column < model.width; ++column) {
            if (model.markers[model.indexOf(column, row)] == kMarkerPrimary) {
                markCellBrush(model, settings, column, row);
            }
        }
    }
}

void clearAllMarkers(TerrainModel& model) { std::fill(model.markers.begin(), model.markers.end(), kMarkerNone); }

// Afterwards no primary point is left: the height tools find nothing to change, smoothing acts on
// the former primary points, and the next refreshMarkerBrush wipes them.
void convertPrimaryMarkers(TerrainModel& model) {
    std::replace(model.markers.begin(), model.markers.end(), int32_t{kMarkerPrimary}, int32_t{kMarkerArea});
}

void markArea(TerrainModel& model, const TerrainToolSettings& settings) {
    // The limits start inside out so that the first primary point sets all four. Primary points at
    // column 3, row 7 and column 6, row 2 give columns 3 to 6 and rows 2 to 7, 24 points.
    int minColumn = model.width;
    int maxColumn = -1;
    int minRow = model.depth;
    int maxRow = -1;
    for (int row = 0; row < model.depth; ++row) {
        for (int column = 0; column < model.width; ++column) {
            if (model.markers[model.indexOf(column, row)] == kMarkerPrimary) {
                minColumn = std::min(minColumn, column);
                maxColumn = std::max(maxColumn, column);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        }
    }
    if (maxColumn < 0) {
        return;
    }
    for (int row = minRow; row <= maxRow; ++row) {
        for (int column = minColumn; column <= maxColumn; ++column) {
            model.markers[model.indexOf(column, row)] = kMarkerPrimary;
        }
    }
    refreshMarkerBrush(model, settings);
}

void raiseMarkedPoints(TerrainModel& model, const TerrainToolSettings& settings, float amount) {
    forEachPrimary(model, [amount](float& height) { height = clampToolHeight(height + amount); });
    finishHeightChange(model, settings);
}

void smoothMarkedArea(TerrainModel& model) {
    static constexpr float kWeights[3][3] = {{1, 2, 1}, {2, 2, 2}, {1, 2, 1}};
    // Results go into a copy so that every point is averaged from the heights before the pass;
    // writing in place would let finished neighbours leak into the next sum.
    std::vector<float> smoothed(model.points.size());
    for (size_t i = 0; i < model.points.size(); ++i) {
        smoothed[i] = model.points[i].y;
    }
    for (int row = 0; row < model.depth; ++row) {
        for (int column = 0; column < model.width; ++column) {
            const size_t index = model.indexOf(column, row);
            if (model.markers[index] != kMarkerArea) {
                continue;
            }
            float sum = 0.0f;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    sum += kWeights[dr + 1][dc + 1] * gridHeightAt(model, column + dc, row + dr);
                }
            }
            // The nine weights add up to 14, which keeps level ground level. A lone peak of 14
            // among zeros becomes 2 x 14 / 14 = 2.
            smoothed[index] = clampToolHeight(sum / 14.0f);
        }
    }
    for (size_t i = 0; i < model.points.size(); ++i) {
        model.points[i].y = smoothed[i];
    }
}

void smoothArea(TerrainModel& model) { erodeArea(model, 1); }

// Runs the passes whatever the auto-smoothing setting says, and rebuilds shapes and normals once
// at the end, since the passes read heights only.
void erodeArea(TerrainModel& model, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        smoothMarkedArea(model);
    }
    rebuildMarked(model);
}

void flattenArea(TerrainModel& model, const TerrainToolSettings& settings) {
    float lowest = kNoPrimaryHeight;
    forEachPrimary(model, [&lowest](float& height) { lowest = std::min(lowest, height); });
    // True when no primary point was found, and also when every one of them lies above 150.
    if (lowest > TerrainModel::kMaxHeight) {
        return;
    }
    forEachPrimary(model, [lowest](float& height) { height = lowest; });
    finishHeightChange(model, settings);
}

void makeWalkway(TerrainModel& model, const TerrainToolSettings& settings) {
    if (!std::isfinite(model.waterLevel)) {
        return;
    }
    const float level = model.waterLevel + 1.0f;
    forEachPrimary(model, [level](float& height) { height = level; });
    finishHeightChange(model, settings);
}

void makeWaterway(TerrainModel& model, const TerrainToolSettings& settings) {
    // std::time normally counts whole seconds, so two calls within the same second pass the same
    // seed.
    vx3d::seedRandom(static_cast<uint32_t>(std::time(nullptr)));
    makeWaterwayFromSource(model, settings);
}

void makeWaterwayFromSource(TerrainModel& model, const TerrainToolSettings& settings) {
    if (!std::isfinite(model.waterLevel)) {
        return;
    }
    const float level = model.waterLevel;
    // Each point draws its own depth, in grid order, which makes the bed uneven. A draw of 22
    // gives 22 % 9 + 1 = 5, so the point lands 5 below the level.
    forEachPrimary(model, [level](float& height) { height = level - static_cast<float>(vx3d::randomNumber() % 9 + 1); });
    finishHeightChange(model, settings);
}

void markTrackPath(TerrainModel& model, const TerrainToolSettings& settings, const TrackImage& track) {
    if (!hasEnoughVertices(track)) {
        return;
    }
    clearAllMarkers(model);
    for (const std::vector<Vector3>& samples : track.segmentSamples) {
        for (const Vector3& sample : samples) {
            int column = 0;
            int row = 0;
            nearestGridPoint(model, sample.x, sample.z, column, row);
            // The nearest point and its eight neighbours each become primary with a brush of their
            // own, so the path is at least three points wide.
            for (int r = row - 1; r <= row + 1; ++r) {
                for (int c = column - 1; c <= column + 1; ++c) {
                    markCellBrush(model, settings, c, r);
                }
            }
        }
    }
}

void cutTrackPath(TerrainModel& model, TerrainToolSettings& settings, const TrackImage& track) {
    if (!hasEnoughVertices(track)) {
        return;
    }
    const int rememberedSize = settings.markerSize;
    // finishHeightChange does not use the brush size, but markCellBrush does, so the caller's
    // settings are changed until the end. The early return above happens before the change and
    // needs no restoring.
    settings.markerSize = kCutMarkerSize;
    clearAllMarkers(model);
    const float clearance = isInvertedStyle(track.styleId) ? 4.0f : 1.0f;
    for (const std::vector<Vector3>& samples : track.segmentSamples) {
        for (const Vector3& sample : samples) {
            // With clearance 1 and water at 0, a sample at 5 gives 4, while one at 0.5 would give
            // -0.5 and is held at 0.1.
            const float target = std::max(sample.y - clearance, model.waterLevel + 0.1f);
            int column = 0;
            int row = 0;
            nearestGridPoint(model, sample.x, sample.z, column, row);
            for (int r = row - 1; r <= row + 1; ++r) {
                for (int c = column - 1; c <= column + 1; ++c) {
                    // The grid check must come first: gridHeightAt reads 0 outside the grid, which
                    // can exceed a negative target, and the index below would then be invalid.
                    if (model.contains(c, r) && gridHeightAt(model, c, r) > target) {
                        model.points[model.indexOf(c, r)].y = target;
                        // Only points that were cut become primary, which shields them from the
                        // smoothing while the banks around them are blended.
                        markCellBrush(model, settings, c, r);
                    }
                }
            }
        }
    }
    finishHeightChange(model, settings);
    settings.markerSize = rememberedSize;
}

} // namespace terraformer
