#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "simulator/scenery/SimMoveableObject.h"

class RailSCon;
class RenderSupportContainer;

// The supports that hang on rail connectors, built from the points the track model keeps for
// each connector (its shape points and built-in footer nodes). Legs are round tubes in the
// support colour; legs rising steeper than 45 degrees run into their footer cut level, shallower
// ones end capped on it. Every piece goes through the container's "where it goes" operations.

// Height of the leg's start above a footer node of the size class.
vx3d::Vector3 getFooterTop(const vx3d::Vector3& node, int sizeClass);
// The leg from the lower point to the upper one rises more than it runs (45 degrees is not
// steep).
bool isSteepLeg(const vx3d::Vector3& lower, const vx3d::Vector3& upper);

void buildSingleSupport(RenderSupportContainer& container, const RailSCon& connector);
void buildDoubleSupport(RenderSupportContainer& container, const RailSCon& connector);
void buildStructSupport(RenderSupportContainer& container, const RailSCon& connector);
void buildBoxTubeSupport(RenderSupportContainer& container, const RailSCon& connector, uint32_t mainColour);

// The arc, 90- and 180-degree supports build everything in their constructors and keep their
// placement as their matrix; the container releases them at once.
class RenderArcSupport : public SimMoveableObject {
public:
    RenderArcSupport(RenderSupportContainer& container, const RailSCon& connector);
};

class RenderSup90Support : public SimMoveableObject {
public:
    RenderSup90Support(RenderSupportContainer& container, const RailSCon& connector);
};

class RenderSup180Support : public SimMoveableObject {
public:
    RenderSup180Support(RenderSupportContainer& container, const RailSCon& connector);
};
