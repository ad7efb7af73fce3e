#pragma once

#include "model/section/SectionLimits.h"

// The ranges the settings commands give the section dialogs are the model's (section_ranges),
// and the display conversion of accelerations: shown in g of 9.81665 m/s², the gravity the
// simulation uses.

// An acceleration in m/s² as shown in g, and back.
inline double toDisplayAcceleration(float metresPerSecondSquared) {
    return static_cast<double>(metresPerSecondSquared / section_ranges::kGravity);
}
inline float fromDisplayAcceleration(double g) { return static_cast<float>(g) * section_ranges::kGravity; }

struct TransportSectionSettings;
struct LiftSectionSettings;
struct BrakeSectionSettings;
struct StationSectionSettings;

// Puts the ranges above into every checked value's bounds of a section record.
void setSectionRanges(TransportSectionSettings& settings);
void setSectionRanges(LiftSectionSettings& settings);
void setSectionRanges(BrakeSectionSettings& settings);
void setSectionRanges(StationSectionSettings& settings);
