#pragma once
#include <string>
#include <vector>

#include "simulator/base/KeyBinding.h"

struct CrashSite;

// What the ride says once a motion step failed and the trains stopped: the large headline and
// the smaller lines under it: what happened and where (the section and the segment number a
// designer counts from the track's start, 1 for the first), why and what to change when the
// simulation knows it, and how to go on.
struct CrashReport {
    std::string headline;
    std::vector<std::string> details;
};

// The report in the language texts. The restart line names the keys of the restart command in
// the bindings; with none bound it says to ride the track again from the menu. Speeds and
// lengths in km/h and m, or in mph and ft with imperial units.
CrashReport makeCrashReport(const CrashSite& site, const KeyBindingList& bindings, bool imperial = false);
