/*
 * Gathers the smoothed normals of one vertex by smoothing group. Faces are accumulated first, then
 * the sums are normalised once, and only then are normals looked up by mask.
 */
#include "engine/import/SmoothingNormalList.h"

#include <cfloat>
#include <cmath>

namespace vx3d {

namespace {
void add(Vector3& a, const Vector3& b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
}
} // namespace

void accumulateSmoothingNormal(SmoothingNormalList& list, uint32_t mask, const Vector3& normal) {
    bool matched = false;
    bool grown = false;
    for (SmoothingNormalEntry& e : list) {
        if ((e.mask & mask) == 0) continue;
        if (e.mask != mask) {
            e.mask |= mask;
            grown = true;
        }
        // The normal goes into one entry only; adding it to every match would count it several
        // times once those entries are merged.
        if (!matched) {
            add(e.normal, normal);
            matched = true;
        }
    }
    if (!matched) list.push_back({mask, normal});
    if (!grown) return;
    // Folds overlapping entries into the earliest one. With masks 1 and 2, adding mask 3 widens
    // both to 3, and the second sum is then added to the first and its entry erased. Running j
    // downwards keeps the remaining indices valid after an erase.
    for (int i = static_cast<int>(list.size()) - 2; i >= 0; --i) {
        for (int j = static_cast<int>(list.size()) - 1; j > i; --j) {
            if ((list[i].mask & list[j].mask) == 0) continue;
            list[i].mask |= list[j].mask;
            add(list[i].normal, list[j].normal);
            list.erase(list.begin() + j);
        }
    }
}

void normalizeSmoothingNormals(SmoothingNormalList& list) {
    for (SmoothingNormalEntry& e : list) {
        double squared = e.normal.lengthSquared();
        if (squared > FLT_MIN) {
            float length = static_cast<float>(std::sqrt(squared));
            e.normal = Vector3(e.normal.x / length, e.normal.y / length, e.normal.z / length);
        } else {
            e.normal = Vector3(1, 0, 0);
        }
    }
}

std::optional<Vector3> findSmoothingNormal(const SmoothingNormalList& list, uint32_t mask) {
    for (const SmoothingNormalEntry& e : list)
        if (e.mask & mask) return e.normal;
    return std::nullopt;
}

} // namespace vx3d
