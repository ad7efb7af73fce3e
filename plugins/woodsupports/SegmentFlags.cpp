/*
 * Reads and writes the plug-in's nine flag bits across the selected segments. Gathering folds each
 * segment's bits into one three-state value per bit, and storing puts those values back, so a
 * value still mixed leaves each segment its own bit.
 */
#include "plugins/woodsupports/SegmentFlags.h"

#include "plugins/woodsupports/PlugInSettings.h"

namespace woodsupports {

int32_t mergeFlagState(bool firstSegment, int32_t value, uint32_t flags, int bit) {
    const bool set = ((flags >> bit) & 1u) != 0;
    // Clear is also the starting value, so firstSegment tells "nothing seen yet" from "clear so
    // far". Bits set, clear give 0, 1, 2; clear, set give 0, 0, 2.
    if (value == kFlagClear) {
        return set ? (firstSegment ? kFlagSet : kFlagMixed) : kFlagClear;
    }
    if (value == kFlagSet && !set) {
        return kFlagMixed;
    }
    // Mixed stays mixed, whatever follows.
    return value;
}

uint32_t setFlagBit(int32_t value, uint32_t flags, int bit) {
    if (value == kFlagMixed) {
        return flags;
    }
    return (flags & ~(1u << bit)) | (uint32_t(value & 1) << bit);
}

bool anySegmentSelected(const HostTrack& host) {
    const int32_t count = host.segmentCount(host.coasterInfo());
    for (int32_t i = 0; i < count; ++i) {
        if (host.segment(i).selected != 0) {
            return true;
        }
    }
    return false;
}

SegmentFlagStates gatherSelectedSegmentFlags(const HostTrack& host) {
    SegmentFlagStates values{};
    const int32_t count = host.segmentCount(host.coasterInfo());
    bool first = true;
    for (int32_t i = 0; i < count; ++i) {
        const SegmentRecord segment = host.segment(i);
        if (segment.selected == 0) {
            continue;
        }
        for (int k = 0; k < kSegmentFlagCount; ++k) {
            values[k] = mergeFlagState(first, values[k], segment.flags, kFirstSegmentFlagBit + k);
        }
        // Cleared after the first selected segment, not after index 0, which may be unselected.
        first = false;
    }
    return values;
}

void storeSelectedSegmentFlags(const HostTrack& host, const SegmentFlagStates& values) {
    // Checked before the group opens, so a refused edit leaves no open group.
    if (!host.canEditTrack()) {
        return;
    }
    host.beginCommandGroup(kCommandGroupCaption);
    const int32_t count = host.segmentCount(host.coasterInfo());
    for (int32_t i = 0; i < count; ++i) {
        // The whole record is read, changed and written back, which keeps its other fields.
        SegmentRecord segment = host.segment(i);
        if (segment.selected == 0) {
            continue;
        }
        for (int k = 0; k < kSegmentFlagCount; ++k) {
            segment.flags = setFlagBit(values[k], segment.flags, kFirstSegmentFlagBit + k);
        }
        host.setSegment(i, segment);
    }
    host.endCommandGroup();
}

} // namespace woodsupports
