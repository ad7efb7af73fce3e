#pragma once
#include <array>
#include <cstdint>

#include "plugins/woodsupports/HostTrack.h"

namespace woodsupports {

// Bits 16-24 of a segment's flag word hold the plug-in's per-segment settings; the other
// bits belong to the editor and are never touched.
enum SegmentFlagBit : int {
    kIndividualSettingsBit = 16, // bits 17-24 apply instead of the global flags
    kLeftHandrailsBit = 17,
    kRightHandrailsBit = 18,
    kLeftCatwalksBit = 19,
    kRightCatwalksBit = 20,
    kLeftWideSupportsBit = 21,
    kRightWideSupportsBit = 22,
    kEnableSupportsBit = 23,
    kCollisionDetectionBit = 24,
};
inline constexpr int kFirstSegmentFlagBit = kIndividualSettingsBit;
inline constexpr int kSegmentFlagCount = 9;
// Bit 0 of the flag word: the editor's tunnel flag.
inline constexpr uint32_t kTunnelFlag = 1u;

// Three-state values of the nine bits, in bit order: 0 clear, 1 set, 2 mixed (left alone).
enum FlagState : int32_t { kFlagClear = 0, kFlagSet = 1, kFlagMixed = 2 };
using SegmentFlagStates = std::array<int32_t, kSegmentFlagCount>;

// Folds one selected segment's bit into the state gathered so far.
int32_t mergeFlagState(bool firstSegment, int32_t value, uint32_t flags, int bit);
// The flag word with the bit set to the value; a mixed value leaves it as it is.
uint32_t setFlagBit(int32_t value, uint32_t flags, int bit);

bool anySegmentSelected(const HostTrack& host);
SegmentFlagStates gatherSelectedSegmentFlags(const HostTrack& host);
// Writes the values into every selected segment as one undo step; nothing when the track
// cannot be edited.
void storeSelectedSegmentFlags(const HostTrack& host, const SegmentFlagStates& values);

} // namespace woodsupports
