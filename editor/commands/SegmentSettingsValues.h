#pragma once
#include <cstdint>

#include "editor/dialogs/SegmentSettings.h"

class TrackDocument;
class TrackSegment;

// What the segment settings commands keep of a segment: its three colours and its flag word.
struct SegmentValues {
    int32_t mainRailColor = -1;
    int32_t runningRailColor = -1;
    int32_t crossTieColor = -1;
    int32_t flags = 0;

    static SegmentValues readFrom(const TrackSegment& segment);
    void writeTo(TrackSegment& segment) const;
};

// The dialog record of a segment: its colours and flag word, the names of the style's four track
// variants and the style's lock and unlock texts, translated.
TrackSegmentSettings makeTrackSegmentSettings(const TrackDocument& document, const TrackSegment& segment);
// The segment values a dialog's record gives: its colours, and the flag word current with bits
// 0-7 taken from the record (the dialogs never touch the others).
SegmentValues mergeTrackSegmentSettings(const SegmentValues& current, const TrackSegmentSettings& settings);
