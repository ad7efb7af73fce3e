#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"

// What a track type asks about the segment a question is about: its flag word (the track
// variant sits in bits 2-3), the kind of its section (SectionKind: 0 track, 1 station, 2 lift,
// 3 transport, 4 brake) and the devices of that section. The track segment answers it.
class TrackTypeSegment {
public:
    virtual ~TrackTypeSegment() = default;

    virtual uint32_t getFlags() const = 0;
    virtual int getSectionKind() const = 0;
    // All false for a segment without a section.
    virtual bool sectionHasBrakeDevice() const = 0;
    virtual bool sectionHasTransportDevice() const = 0;
    // A transport device that drives with tyres (drive kind 0), not a linear motor.
    virtual bool sectionHasTyreTransport() const = 0;
};

inline constexpr uint32_t kTrackVariantMask = 0x0Cu;
inline constexpr int kTrackVariantShift = 2;

inline int getTrackVariant(uint32_t flags) {
    return static_cast<int>((flags & kTrackVariantMask) >> kTrackVariantShift);
}

inline uint32_t withTrackVariant(uint32_t flags, int variant) {
    return (flags & ~kTrackVariantMask) | ((static_cast<uint32_t>(variant) << kTrackVariantShift) & kTrackVariantMask);
}

// Where a segment's extra geometry goes: the frame of the rail connector it is built for and
// the colours of the block it belongs to (0xAABBGGRR).
struct SegmentExtrasContext {
    vx3d::Matrix4 frame;
    // The block's nine track colours in the colour scheme's order (main rail, running rails,
    // cross-ties, supports, ...).
    uint32_t colours[9] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                           0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    // When set, posts that stand for supports take supportColour instead of colours[3].
    bool overrideSupport = false;
    uint32_t supportColour = 0xFFFFFFFFu;
};
