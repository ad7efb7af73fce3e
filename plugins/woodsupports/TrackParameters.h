#pragma once
#include <cstdint>

namespace woodsupports {

// Fixed parameters of the track data collection (metres and radians).
inline constexpr float kSampleStepFinal = 0.004f;  // spline parameter step, final quality
inline constexpr float kSampleStepSimple = 0.01f;  // and simple quality
inline constexpr float kSampleSpacing = 0.5f;      // horizontal distance between kept samples
inline constexpr float kRailDrop = -0.15f;         // the structure hangs this far below the spline
inline constexpr float kRailHalfWidth = 0.8f;
inline constexpr float kBankStep = 0.08726645f;    // 5 degrees: one step of the width index
inline constexpr int kWidthIndexCentre = 14;       // an unbanked side
inline constexpr int kWidthIndexMax = 51;          // last entry of the width table
inline constexpr float kWidthBase = 0.8f;
inline constexpr float kWidthStep = 0.05f;         // width table entry k = base + step k
inline constexpr float kSteepIndex = 4.0f;         // a width index below it marks a steep side
inline constexpr double kWidenFactor = 0.06;       // widening of indices above the centre (in double: 0.06f * 400 falls below 24)
inline constexpr float kStationWidth = 4.0f;       // outer width of both sides in stations
inline constexpr int32_t kCellSize = 5;            // occupancy cell edge
inline constexpr float kGridOrigin = -500.0f;      // world x and z of the grid's first cell
inline constexpr float kGridExtent = 1000.0f;
inline constexpr float kClearanceAbove = 3.5f;     // above the higher outer point
inline constexpr float kClearanceBelow = 0.5f;     // below the lower outer point
inline constexpr float kStationClearance = 6.0f;   // above the track in stations
inline constexpr int kSampleStride = 1;            // previous sample in collision tests

} // namespace woodsupports
