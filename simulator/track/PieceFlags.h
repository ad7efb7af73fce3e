#pragma once
#include <cstdint>

// The piece flag word that the track scene builder computes for every piece of running track
// and every segment renderer reads. A run is a sequence of alike segments; the variant is the
// segment flag word's bits 2-3 after the track type's correction.
namespace piece_flags {

constexpr uint32_t kTunnel = 0x1;           // the run lies in a tunnel
constexpr uint32_t kTrackStart = 0x2;       // first piece of the first run of an open track
constexpr uint32_t kTrackEnd = 0x4;         // last piece of the last run of an open track
constexpr uint32_t kRunFirst = 0x8;         // first piece of its run
constexpr uint32_t kRunLast = 0x10;         // last piece of its run
constexpr uint32_t kStartVariantMask = 0x60;   // variant on the start side, bits 5-6
constexpr uint32_t kOwnVariantMask = 0x180;    // the run's own variant, bits 7-8
constexpr uint32_t kEndVariantMask = 0x600;    // variant on the end side, bits 9-10
constexpr int kStartVariantShift = 5;
constexpr int kOwnVariantShift = 7;
constexpr int kEndVariantShift = 9;
constexpr uint32_t kBrake = 0x800;            // the run's section shows a brake device
constexpr uint32_t kTyres = 0x1000;           // ... has drive tyres of a kind other than 1
constexpr uint32_t kLinearMotors = 0x2000;    // ... has drive tyres of kind 1
constexpr uint32_t kPreviousBrake = 0x4000;   // the same of the previous run's section
constexpr uint32_t kPreviousTyres = 0x8000;
constexpr uint32_t kPreviousLinearMotors = 0x10000;
constexpr uint32_t kNextBrake = 0x20000;      // the same of the next run's section
constexpr uint32_t kNextTyres = 0x40000;
constexpr uint32_t kNextLinearMotors = 0x80000;
constexpr uint32_t kStation = 0x100000;       // the run's own section is a station
constexpr uint32_t kTransport = 0x200000;     // the run's own section is a transport section

inline int startVariant(uint32_t flags) { return static_cast<int>((flags & kStartVariantMask) >> kStartVariantShift); }
inline int ownVariant(uint32_t flags) { return static_cast<int>((flags & kOwnVariantMask) >> kOwnVariantShift); }
inline int endVariant(uint32_t flags) { return static_cast<int>((flags & kEndVariantMask) >> kEndVariantShift); }

} // namespace piece_flags
