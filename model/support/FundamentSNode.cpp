/*
 * Decides where and how a tube meets a footer, and fits the footer to the ground. The attached
 * tubes set the size class, the class sets the block height, and for footer type 0 that height
 * lifts the connection point. Terrain placement is separate: it writes position and depth, which
 * later position queries build on.
 */
#include "model/support/FundamentSNode.h"

#include <algorithm>

#include "engine/math/MathConstants.h"
#include "engine/math/MathHelpers.h"
#include "model/support/SSubordinate.h"
#include "model/support/STube.h"
#include "model/support/TubeTypes.h"
#include "model/terrain/TerrainMap.h"

using vx3d::Vector3;

namespace {

constexpr double kSteepTubeLimit = 0.7853981573134661;  // 45 degrees from the vertical
constexpr float kSlopeAllowance = 0.05f;                // metres a footer may sink into a slope

} // namespace

Vector3 FundamentSNode::getPosition(const STube* forTube, bool* capEnd, bool* extendEnd, Vector3* extension) const {
    Vector3 p = SNode::getPosition(nullptr, capEnd, extendEnd, extension);
    if (capEnd != nullptr) {
        *capEnd = false;
    }
    if (footerType == 0) {
        p.y += getFooterHeight(getFooterSize());
    }
    if (forTube == nullptr || forTube->getNodeA() == nullptr || forTube->getNodeB() == nullptr) {
        return p;
    }
    // This end uses the raised point p, so the angle is that of the tube as it really meets the
    // footer.
    const Vector3 a = forTube->getNodeA() == this ? p : forTube->getNodeA()->getPosition();
    const Vector3 b = forTube->getNodeB() == this ? p : forTube->getNodeB()->getPosition();
    Vector3 d = Vector3::difference(b, a);
    if (d.lengthSquared() > vx3d::kMinNormalFloat) {
        // Pointing the direction upwards makes the angle the same whichever end is node A.
        if (d.y < 0.0f) {
            d.set(-d.x, -d.y, -d.z);
        }
        // A tube rising 3 over 1 across leans about 18 degrees and is extended straight down into
        // the footer; one rising 1 over 3 leans about 72 and gets a cap instead.
        const bool steep = !(vx3d::angleBetweenVectors(d, Vector3(0.0f, 1.0f, 0.0f), false) > kSteepTubeLimit);
        if (capEnd != nullptr) {
            *capEnd = !steep;
        }
        if (steep) {
            if (extendEnd != nullptr) {
                *extendEnd = true;
            }
            if (extension != nullptr) {
                extension->set(0.0f, -1.0f, 0.0f);
            }
        }
    }
    return p;
}

// The thickest tube decides: radius 0.2 gives class 2, 0.35 class 3. Subordinates without a tube
// among them still give class 1; only an empty list gives 0.
int FundamentSNode::getFooterSize() const {
    if (subordinates.empty()) {
        return 0;
    }
    float radius = 0.0f;
    for (const SSubordinate* subordinate : subordinates) {
        // The kind must be checked before the static_cast, which checks nothing itself.
        if (subordinate->getSubordinateKind() == SSubordinate::kTube) {
            radius = std::max(radius, getTubeRadius(static_cast<const STube*>(subordinate)->type));
        }
    }
    if (radius > 0.41f) {
        return 4;
    }
    if (radius > 0.34f) {
        return 3;
    }
    return radius > 0.19f ? 2 : 1;
}

float FundamentSNode::getFooterHeight(int sizeClass) {
    switch (sizeClass) {
    case 1: return 0.2f;
    case 2: return 0.24f;
    case 3: return 0.3f;
    case 4: return 0.5f;
    default: return 0.18f;
    }
}

void FundamentSNode::placeOnTerrain(const TerrainMap* terrainMap) {
    if (terrainMap == nullptr) {
        position.y = 0.0f;
        depth = 0.0f;
        return;
    }
    const float half = footerSize / 2.0f;
    const float x = position.x;
    const float z = position.z;
    const float heights[4] = {
        terrainMap->getHeight(x - half, z - half, nullptr), terrainMap->getHeight(x + half, z - half, nullptr),
        terrainMap->getHeight(x + half, z + half, nullptr), terrainMap->getHeight(x - half, z + half, nullptr)};
    const float lo = *std::min_element(heights, heights + 4);
    const float hi = *std::max_element(heights, heights + 4);
    // Corner heights from 1.0 to 1.2 put the footer at 1.15 with depth -0.15, so its underside
    // reaches the lowest corner. At a difference of exactly the allowance both branches give the
    // same height, so there is no jump between them.
    if (hi - lo > kSlopeAllowance) {
        position.y = hi - kSlopeAllowance;
        depth = lo - position.y;
    } else {
        position.y = lo;
        depth = 0.0f;
    }
}
