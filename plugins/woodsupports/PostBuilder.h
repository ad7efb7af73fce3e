#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/TrackSampling.h"
#include "plugins/woodsupports/Vector3.h"

namespace woodsupports {

struct SupportBuild;

// The points of one post by whole metres of height: entry 0 holds the footing's node index,
// entry h the point whose height rounds down to h; -1 where there is none. The bent members
// take an entry as present only when it is above 0.
class PostLevels {
public:
    static constexpr int32_t kCount = kHighestLevel + 1;

    PostLevels() { entries.fill(-1); }

    int32_t operator[](int32_t level) const { return entries[size_t(level)]; }
    bool present(int32_t level) const { return entries[size_t(level)] > 0; }
    void set(int32_t level, int32_t index) {
        entries[size_t(level)] = index;
        highest = level > highest ? level : highest;
    }
    // The highest entry ever set since the last clear; every entry above it is -1.
    int32_t highestSet() const { return highest; }
    void clear() {
        std::fill(entries.begin(), entries.begin() + highest + 1, -1);
        highest = 0;
    }

private:
    std::array<int32_t, kCount> entries;
    int32_t highest = 0;
};

// Builds a post of sample's side from its top down to a footing, with a point at every level
// of kLevelSpacing metres above the ground, and fills levels (cleared first). The top is
// givenTop when one is given (the caller then joins it), else the side's cap end, else the
// outer point below the cap. A top that is not a cap end is lowered level by level while it
// lies in the track's clearance; a level there is left out and breaks the chain. Answers the
// top's height, 0 when the post is not built (a top at 0 m or below, or above the level
// table).
float buildPost(SupportBuild& build, int32_t sample, Side side, const Vector3* givenTop, PostLevels& levels);

} // namespace woodsupports
