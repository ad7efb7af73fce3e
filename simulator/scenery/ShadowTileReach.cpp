#include "simulator/scenery/ShadowTileReach.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

#include "engine/math/ViewFrustum.h"

namespace {

// A plane every point lies far inside of.
const vx3d::Plane kHoldsEverything(vx3d::Vector3(0.0f, 0.0f, 0.0f), -FLT_MAX);

// The side where the image coordinate u = (a . p + t) / w leaves [low, high] through one end:
// outward signed distance (low - u) / |grad u| for the low end, (u - high) / |grad u| for the
// high end. A coordinate that does not change over the world bounds nothing.
vx3d::Plane side(const vx3d::Vector3& a, float t, float w, float bound, bool lowEnd) {
    const double gx = a.x / static_cast<double>(w), gy = a.y / static_cast<double>(w), gz = a.z / static_cast<double>(w);
    const double length = std::sqrt(gx * gx + gy * gy + gz * gz);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return kHoldsEverything;
    }
    const double sign = lowEnd ? -1.0 : 1.0;
    const double offset = (static_cast<double>(t) / w - bound) * sign / length;
    return vx3d::Plane(vx3d::Vector3(static_cast<float>(sign * gx / length), static_cast<float>(sign * gy / length),
                                     static_cast<float>(sign * gz / length)),
                       static_cast<float>(offset));
}

} // namespace

ShadowTileReach::ShadowTileReach(const vx3d::Matrix4& worldToImage, float left, float right, float bottom, float top,
                                 float margin) {
    const float* m = worldToImage.m;
    const float w = m[15];
    everything = m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || !(std::fabs(w) > 0.0f) || !std::isfinite(w);
    if (everything) {
        std::fill(std::begin(sides), std::end(sides), kHoldsEverything);
        return;
    }
    const float bounds[2][2] = {{std::min(left, right) - margin, std::max(left, right) + margin},
                                {std::min(bottom, top) - margin, std::max(bottom, top) + margin}};
    for (int row = 0; row < 2; ++row) {
        const vx3d::Vector3 a(m[row], m[4 + row], m[8 + row]);
        sides[2 * row] = side(a, m[12 + row], w, bounds[row][0], true);
        sides[2 * row + 1] = side(a, m[12 + row], w, bounds[row][1], false);
    }
}

bool ShadowTileReach::meets(const vx3d::Vector3& centre, float radius) const {
    for (const vx3d::Plane& plane : sides) {
        if (plane.distanceTo(centre) >= radius) {
            return false;
        }
    }
    return true;
}

void ShadowTileReach::applyTo(vx3d::ViewFrustum& frustum) const {
    for (int i = 0; i < 4; ++i) {
        frustum.planes[i] = sides[i];
    }
    frustum.planes[4] = kHoldsEverything;
    frustum.planes[5] = kHoldsEverything;
}
