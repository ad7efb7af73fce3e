#pragma once
#include "editor/dialogs/SectionRanges.h"

// A station's settings with its ranges, the usual waits and a main brake of 1 g.
inline StationSectionSettings stationWithWaits() {
    StationSectionSettings s;
    setSectionRanges(s);
    s.waitTimeAverage = 30.0f;
    s.waitTimeMinimum = 20.0f;
    s.waitTimeMaximum = 40.0f;
    s.waitTimeDeviation = 5.0f;
    s.mainBrakeDeceleration = 9.81665f;
    return s;
}
