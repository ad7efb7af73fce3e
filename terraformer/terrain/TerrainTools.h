#pragma once
#include <cstdint>

#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/track/TrackImage.h"

namespace terraformer {

// The shell's tool settings: brush half-width in points (1 to 20), auto smoothing after a
// height change and its number of passes (1 to 10).
struct TerrainToolSettings {
    int markerSize = 5;
    bool autoSmooth = true;
    int autoSmoothStrength = 2;
};

// Writes one marker: 2 never replaces a 1, 3 replaces only a 0, 0 and 1 always replace.
// Points outside the grid are ignored.
void setMarker(TerrainModel& model, int column, int row, int32_t value);
// A primary point with the (2 size + 1)-point square of area points around it and a one-point
// ring of border points.
void markCellBrush(TerrainModel& model, const TerrainToolSettings& settings, int column, int row);
void unmarkCell(TerrainModel& model, const TerrainToolSettings& settings, int column, int row);
// Area and ring markers again from the primary points, after the marker size changed.
void refreshMarkerBrush(TerrainModel& model, const TerrainToolSettings& settings);
void clearAllMarkers(TerrainModel& model);
void convertPrimaryMarkers(TerrainModel& model);
// Every point of the rectangle around the primary points becomes primary.
void markArea(TerrainModel& model, const TerrainToolSettings& settings);

// Amount in world units, negative lowers; heights stay within -10..150.
void raiseMarkedPoints(TerrainModel& model, const TerrainToolSettings& settings, float amount);
// One pass over the area points: the 3 x 3 neighbourhood weighted 1 2 1 / 2 2 2 / 1 2 1 / 14.
void smoothMarkedArea(TerrainModel& model);
void smoothArea(TerrainModel& model);
void erodeArea(TerrainModel& model, int passes);
void flattenArea(TerrainModel& model, const TerrainToolSettings& settings);
// Each primary point 1 above the water level. Like Make Waterway it does nothing while the
// water level is not finite (the readers let no such level in), so no NaN reaches a height.
void makeWalkway(TerrainModel& model, const TerrainToolSettings& settings);
// Each primary point 1 to 9 units below the water level, drawn from the project's random source
// seeded with the time (makeWaterwayFromSource draws from it as it stands, for tests).
void makeWaterway(TerrainModel& model, const TerrainToolSettings& settings);
void makeWaterwayFromSource(TerrainModel& model, const TerrainToolSettings& settings);

// Marks the open track's path (primary points along its samples with the brush); nothing for
// a track of fewer than 2 vertices.
void markTrackPath(TerrainModel& model, const TerrainToolSettings& settings, const TrackImage& track);
// Lowers the ground under the track's samples to a clearance below them (4 units for the
// inverted styles, else 1), never below water level + 0.1, with a brush of size 10.
void cutTrackPath(TerrainModel& model, TerrainToolSettings& settings, const TrackImage& track);

} // namespace terraformer
