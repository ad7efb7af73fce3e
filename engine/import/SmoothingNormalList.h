#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"

namespace vx3d {

// The smoothed normals of one source vertex, one entry per set of smoothing groups that meet
// there. While faces are added a normal is an unnormalised sum; after each accumulate no two
// masks share a bit.
struct SmoothingNormalEntry {
    uint32_t mask = 0;
    Vector3 normal;
};
using SmoothingNormalList = std::vector<SmoothingNormalEntry>;

// Adds a face's (raw) normal to the first entry sharing a group with mask, widening every
// sharing entry to include mask and merging entries that then overlap.
void accumulateSmoothingNormal(SmoothingNormalList& list, uint32_t mask, const Vector3& normal);
// Unit length for every entry; a sum without a usable length becomes (1, 0, 0).
void normalizeSmoothingNormals(SmoothingNormalList& list);
// The normal of the first entry sharing a group with mask; none for mask 0 or no match.
std::optional<Vector3> findSmoothingNormal(const SmoothingNormalList& list, uint32_t mask);

} // namespace vx3d
