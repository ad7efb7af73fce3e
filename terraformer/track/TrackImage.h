#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "terraformer/track/TerrainRecord.h"

namespace terraformer {

// A spline vertex as the BEZR chunk stores it.
struct TrackVertex {
    vx3d::Vector3 position;
    vx3d::Vector3 handleBefore;  // towards the previous segment
    vx3d::Vector3 handleAfter;   // towards the next segment
    float roll = 0.0f;           // radians
    // Continuous roll, locked handles, relative roll: the third makes the vertex's roll add to
    // the roll carried along the track.
    std::array<bool, 3> flags{};
};

// A direct child of VXIM kept as the bytes it was read as (tag, size word, own data, children):
// the editor changes only the terrain, so a save gives back every other chunk exactly, those
// of later versions and other programs included.
struct KeptChunk {
    uint32_t tag = 0;
    std::string bytes;
};

// The terrain editor's image of a track file. It reads the values the editor uses (style,
// vertices, segment count, circuit flag and section kinds, terrain) from where they stand in
// the chunk tree and keeps the rest as bytes.
struct TrackImage {
    static constexpr size_t kMainDataSize = 20;

    // VXIM: its own data as read (version, flags, reserved), size word and child count as the
    // writer last computed them.
    std::array<uint8_t, kMainDataSize> mainData{};
    uint32_t mainSize = 0;
    int32_t mainChildCount = 0;

    int32_t styleId = 0;  // TRCK's first word
    std::vector<TrackVertex> vertices;
    int32_t segmentCount = 0;
    bool closed = false;  // the last segment ends at vertex 0
    std::vector<int32_t> segmentKinds;  // 0 none, 1 station, 2 lift, 3 transport, 4 brake

    std::vector<KeptChunk> keptChunks;
    // TERA is written before keptChunks[terrainPosition] (after the last one when it equals
    // their count).
    size_t terrainPosition = 0;
    TerrainRecord terrain;
    uint32_t terrainSize = 0;

    // Per segment 101 points of its curve, t = 0, 0.01 .. 1.
    std::vector<std::vector<vx3d::Vector3>> segmentSamples;
};

// Every count and size 0, lists and texts empty, no terrain.
void clearTrackDocument(TrackImage& image);

} // namespace terraformer
