#pragma once

// The ranges of the section settings, in the model's units (m/s, m/s², seconds): the settings
// dialogs take nothing outside them, and a track file whose section values lie outside them
// does not load (a drive acceleration of -1e38 would drive a train to an infinite speed).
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
// A stored wait may be 0 (the station dispatches at once): the converter writes a design's
// waits of 0 seconds as they are, and such tracks ride soundly.
constexpr float kStoredWaitTimeMinimum = 0.0f;

} // namespace section_ranges
