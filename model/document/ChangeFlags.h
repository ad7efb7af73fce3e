#pragma once
#include <cstdint>

// The change bits that TrackDocument::update collects and hands to the observers.
inline constexpr uint32_t kChangeSupports = 0x01;      // support structure changed
inline constexpr uint32_t kChangeAutoSupports = 0x02;  // automatic-support data changed
inline constexpr uint32_t kChangeTrack = 0x04;         // spline, segments or sections changed
inline constexpr uint32_t kChangeTerrain = 0x08;       // terrain only: the track itself stands
// Everything but a terrain-only change invalidates distances, sections and connectors.
inline constexpr uint32_t kChangesAffectingTrack = ~kChangeTerrain;
// These move things that stand on the ground.
inline constexpr uint32_t kChangesAffectingGround = kChangeSupports | kChangeAutoSupports | kChangeTerrain;
