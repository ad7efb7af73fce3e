#pragma once
#include <cstdint>

class TrackDocument;

// What the statistics dialog works on. The statistics worker keeps one record for the whole
// run of the program, so the two display options are remembered between openings.
struct StatisticsSettings {
    TrackDocument* document = nullptr;  // not owned
    uint8_t showHeightProfile = 1;
    uint8_t showBlockBorders = 0;
};
