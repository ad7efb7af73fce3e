#pragma once

class TrackDocument;

// Where a failed motion step left the trains, for telling the rider what happened: two trains
// that overlap, or a train past an open track's end. The step stops at the fault, so the
// trains still stand where it found them.
struct CrashSite {
    // kSpeedOutOfBounds: a train's speed or position stopped being a finite number.
    enum Kind { kNone, kTrainsMet, kRanOffEnd, kSpeedOutOfBounds };

    // Why two trains met, as far as the simulation knows it.
    enum Cause {
        kCauseUnknown,
        kCameInTooFast,    // the train came onto a block section faster than it can stop
        kTooManyTrains,    // it came in slower than that, or passed no block section
        kRolledBack,       // the train ahead rolled back into the one behind
    };

    Kind kind = kNone;
    int segmentIndex = -1;     // of the spline, counted from 0 at the track's start
    int sectionKind = 0;       // SectionKind of the section acting there
    bool blockSection = false; // that section ends a block (a block brake rather than a brake)
    float distance = 0.0f;     // metres along the track: where the trains met, or the end passed

    // Two trains met: the block section the train that ran in came onto last (a block brake or
    // a station), its speed then and what that section stops.
    Cause cause = kCauseUnknown;
    int blockSegmentIndex = -1;  // the first segment of that section; -1: none passed
    int blockSectionKind = 0;
    float blockLength = 0.0f;    // metres, the whole section
    float entrySpeed = 0.0f;     // m/s
    float stoppableSpeed = 0.0f; // m/s, the highest speed its brakes bring to rest
};

// Looks at the trains of the document's simulation after a step returned false. Two trains
// met halfway between their middles (the middle of their overlap); of several pairs the first
// in train order answers. A step that failed on a speed out of bounds says so itself. kNone
// when nothing explains the failure (no trains, no track).
CrashSite findCrashSite(const TrackDocument& document);
