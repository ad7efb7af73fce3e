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
inline constexpr int32_t kCellSize = 5;            // occupancy cell edge, unless the track is wider than
inline constexpr int32_t kMaxCellsPerSide = 1024;  // this many cells: then the cells grow
inline constexpr int32_t kGridMargin = 2;          // empty cells around the samples on each side
// The grid holds at most this many cells per track sample (kGridCellsAlways at least); past it
// the cells grow, so filling the grid stays a small part of a generation's work: a few hundred
// samples spread over kilometres once filled a million cells at every generation.
inline constexpr int32_t kGridCellsPerSample = 64;
inline constexpr int32_t kGridCellsAlways = 256 * 256;
inline constexpr float kClearanceAbove = 3.5f;     // above the higher outer point
inline constexpr float kClearanceBelow = 0.5f;     // below the lower outer point
inline constexpr float kStationClearance = 6.0f;   // above the track in stations
inline constexpr int kSampleStride = 1;            // previous sample in collision tests
// A member may graze a clearance this far from either end: where a link meets its neighbour,
// its first millimetres may lie in the box of the sample beside it, which no track uses.
inline constexpr float kMemberEndAllowance = 0.015f;
// A segment whose vertices or handles lie farther out than this many metres is left out: float
// steps there (8 mm at 100 km) near the end allowance above, and a few samples so far out
// would spread the collision grid over the whole distance. The editable world ends at 220 m.
inline constexpr float kFarthestReach = 1e5f;
// So is one with a roll not finite or of this many radians or more: its side points would lie
// hundreds of metres off (moved in by up to two thirds of the roll and down by all of it), where
// no post stands. The editor keeps rolls within 270 degrees.
inline constexpr float kFarthestRoll = 1e3f;

// Walkways and bents.
inline constexpr int32_t kBentSpacing = 6;         // samples between two bents; the walk steps half of it
inline constexpr float kHandrailHeight = 0.9f;     // above the outer point
inline constexpr float kCapDrop = 0.2f;            // the cap below the lower rail point
inline constexpr int32_t kLevelSpacing = 3;        // metres between the levels of a post
inline constexpr int32_t kHighestLevel = 300;      // the level tables cover 0-300 m
inline constexpr float kLegSlope = 0.3f;           // outward run of a Steeple leg per metre of depth
inline constexpr float kLegMinReach = 4.0f;        // a Steeple leg stands at least this far out
inline constexpr float kUnbankedOuterWidth = 1.5f; // width base + centre index x width step
inline constexpr float kStepWidth[4] = {6.0f, 10.0f, 14.0f, 18.0f};  // half-widths of the step posts
inline constexpr float kStepHeight[4] = {12.0f, 24.0f, 36.0f, 48.0f}; // their top heights

// Tube types the editor draws.
inline constexpr int32_t kPostType = 7;            // posts, legs, handrail posts
inline constexpr int32_t kBeamType = 7;            // horizontal and longitudinal beams, caps, knee braces
inline constexpr int32_t kCapType = 7;
inline constexpr int32_t kHandrailType = 8;
inline constexpr int32_t kBraceType = 9;           // diagonal braces

} // namespace woodsupports
