#pragma once
#include <cstdint>

// What the preferences sheet edits. Lengths in metres; the ranges are filled by the
// preferences worker (grid 0.1 to 100 m, picking area 1 to 50 pixels, move snap 0.01 to 10 m)
// and both apply-to-all boxes start unchecked at every opening.
struct PreferencesSettings {
    float gridVerticalSpacing = 1.0f;
    float gridHorizontalSpacing = 1.0f;
    float gridSpacingMinimum = 0.1f;
    float gridSpacingMaximum = 100.0f;
    uint8_t gridApplyToAll = 0;
    float moveSnap = 0.1f;
    int32_t pickingArea = 5;  // pixels
    int32_t pickingAreaMinimum = 1;
    int32_t pickingAreaMaximum = 50;
    float moveSnapMinimum = 0.01f;
    float moveSnapMaximum = 10.0f;
    uint8_t snapApplyToAll = 0;
    float inside3DSize = 40.0f;  // percent of the window size
    uint8_t undoEnabled = 1;
    uint8_t autoScale = 1;
    uint8_t autoCenter = 1;
};
