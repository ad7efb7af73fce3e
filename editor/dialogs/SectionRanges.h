#pragma once

// The ranges the settings commands give the section dialogs, in the model's units (m/s, m/s²,
// seconds), and the display conversion of accelerations: shown in g of 9.81665 m/s², the
// gravity the simulation uses.
namespace section_ranges {

constexpr float kGravity = 9.81665f;

constexpr float kSpeedMinimum = 0.2777778f;       // 1 km/h
constexpr float kSpeedMaximum = 55.555557f;       // 200 km/h
constexpr float kSpeedLimitMinimum = 1.3888888f;  // 5 km/h
constexpr float kHysteresisMaximum = 27.777779f;  // 100 km/h
constexpr float kAccelerationMaximum = 5.0f * kGravity;
constexpr float kBrakeDecelerationMinimum = 0.1f * kGravity;
constexpr float kBrakeDecelerationMaximum = 4.0f * kGravity;
constexpr float kWaitTimeMinimum = 1.0f;
constexpr float kWaitTimeMaximum = 1000.0f;

} // namespace section_ranges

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
