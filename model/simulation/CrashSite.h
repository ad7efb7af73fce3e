#pragma once

class TrackDocument;

// Where a failed motion step left the trains, for telling the rider what happened: two trains
// that overlap, or a train past an open track's end. The step stops at the fault, so the
// trains still stand where it found them.
struct CrashSite {
    enum Kind { kNone, kTrainsMet, kRanOffEnd };

    Kind kind = kNone;
    int segmentIndex = -1;     // of the spline, counted from 0 at the track's start
    int sectionKind = 0;       // SectionKind of the section acting there
    bool blockSection = false; // that section ends a block (a block brake rather than a brake)
    float distance = 0.0f;     // metres along the track: where the trains met, or the end passed
};

// Looks at the trains of the document's simulation after a step returned false. Two trains
// met halfway between their middles (the middle of their overlap); of several pairs the first
// in train order answers. kNone when nothing explains the failure (no trains, no track).
CrashSite findCrashSite(const TrackDocument& document);
