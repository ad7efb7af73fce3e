#pragma once
#include <string>

class TrackSection;

// Whether a section's settings are ones its settings dialog would take: every speed,
// acceleration, deceleration, wait and trigger point a finite number, and those the section
// uses (a drive it has, a pre-brake or launch it has switched on) within the dialog's ranges
// (section_ranges; a wait may be 0, as converted designs store it). A value the section does not use may lie outside them, as the dialog leaves
// a disabled field as it stands. Returns the first value refused, named with its unit and the
// range ("the drive acceleration -2.6e+38 m/s² is outside 0 to 49.08 m/s²"); empty when all
// are taken.
std::string findRefusedSectionValue(const TrackSection& section);
