/*
 * Supplies rail geometry, device placement and spacing numbers for Vekoma track, and builds the
 * plate that joins a single spine to a double one. The MK1200 classes share one table of five rail
 * points, and the segment's variant decides which entries count as rails. The hanging type
 * rewrites the spine entries of that table and answers isInverted with true, so the inherited rail
 * lookup, debug outline and joint plate follow without overrides. The MK900 stands apart with
 * three points of its own and ignores the variant.
 */
#include "model/catalogue/vekoma/VekomaTrackType.h"

#include "engine/math/MathConstants.h"
#include "model/catalogue/geometry/DeviceMeshes.h"
#include "model/catalogue/geometry/DeviceScenes.h"
#include "model/catalogue/vekoma/VekomaSpineTransition.h"

namespace {

constexpr float kHalfTurn = static_cast<float>(vx3d::kPi);

} // namespace

VekomaMK1200TrackType::VekomaMK1200TrackType()
    : railPoints{{0.6f, 0.0f, 0.0f}, {0.0f, -0.6f, 0.0f}, {-0.6f, 0.0f, 0.0f}, {0.2f, -0.6f, 0.0f}, {-0.2f, -0.6f, 0.0f}} {}

bool VekomaMK1200TrackType::isDoubleSpine(const TrackTypeSegment& segment) {
    return getTrackVariant(segment.getFlags()) == 1;
}

int VekomaMK1200TrackType::getTypeId() const { return 1; }

int VekomaMK1200TrackType::getRailCount(const TrackTypeSegment& segment) const {
    return isDoubleSpine(segment) ? 4 : 3;
}

// The pointer refers to this object's own table, so it is valid only while the track type lives.
// Use the same segment as for getRailCount: rail 1 is the -x tube on a double spine but the spine
// itself on a single one.
const vx3d::Vector3* VekomaMK1200TrackType::getRailPoint(int index, const TrackTypeSegment& segment) const {
    if (isDoubleSpine(segment)) {
        // Skips entry 1, the single spine: rails 0, 1, 2, 3 become entries 0, 2, 3, 4. An index
        // outside 1 to 3 falls back to entry 0, so the pointer stays inside the table.
        return &railPoints[(index >= 1 && index <= 3) ? index + 1 : 0];
    }
    return &railPoints[(index == 1 || index == 2) ? index : 0];
}

void VekomaMK1200TrackType::drawRailPoints(const TrackTypeSegment&, DebugLines& lines) const {
    const vx3d::Vector3* p = railPoints;
    // With the upright table this runs (0.6, 0), (0.6, -0.6), (-0.6, -0.6), (-0.6, 0). The depth
    // is read from entry 1, so the hanging type, where it is +0.6, gets the U upside down from the
    // same code.
    const vx3d::Vector3 points[4] = {p[0], {p[0].x, p[1].y, p[0].z}, {p[2].x, p[1].y, p[0].z}, p[2]};
    addStrip(lines, points, 4);
}

float VekomaMK1200TrackType::getTieSpacing() const { return 1.25f; }

const char* VekomaMK1200TrackType::getVariantName(int index) const {
    // The position of a name is its variant number, so index 1 has to stay the double spine that
    // isDoubleSpine tests for.
    static const char* const kNames[] = {"Single Spine", "Double Spine"};
    return (index >= 0 && index < 2) ? kNames[index] : nullptr;
}

vx3d::Vector3 VekomaMK1200TrackType::getHeartlineOffset(const TrackTypeSegment&) const {
    return vx3d::Vector3(0.0f, -0.85f, 0.0f);
}

const char* VekomaMK1200TrackType::getFinModel(vx3d::Matrix4& placement) const {
    // Assigns instead of moving, so whatever the caller had in placement is lost; getBrakeModel
    // and getTyreModel below leave it as it came.
    placement = vx3d::Matrix4::makeTranslation(0.0f, -0.43f, 0.0f);
    return "update15/15miscLIM.vxpm";
}

const char* VekomaMK1200TrackType::getBrakeModel(vx3d::Matrix4&) const { return "update15/corkscrew_brake.vxpm"; }

const char* VekomaMK1200TrackType::getTyreModel(vx3d::Matrix4&) const { return "update15/corkscrew_wheel.vxpm"; }

float VekomaMK1200TrackType::getBrakeSpacing() const { return 2.03f; }

float VekomaMK1200TrackType::getLIMSpacing() const { return 1.1f; }

float VekomaMK1200TrackType::getWheelSpacing(const TrackTypeSegment&) const { return 2.03f; }

float VekomaMK1200TrackType::getWheelSpacingWithBrakes() const { return 2.03f; }

float VekomaMK1200TrackType::getLIMSpacingWithBrakes() const { return 3.13f; }

void VekomaMK1200TrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, 0.25f, -0.35f, 0.15f, -0.25f, -0.35f, 0);
}

VX3DRenderObject* VekomaMK1200TrackType::buildVariantTransition(bool enabled, uint32_t colour, uint32_t flags,
                                                                uint32_t nextFlags,
                                                                const vx3d::Matrix4& endFrame) const {
    if (!enabled) {
        return nullptr;
    }
    const int own = getTrackVariant(flags);
    const int next = getTrackVariant(nextFlags);
    // Exact values are compared here, unlike in isDoubleSpine: going from variant 2 to 1 changes
    // the rail count from 3 to 4 and still yields no plate.
    const bool toSingle = own == 1 && next == 0;
    const bool toDouble = own == 0 && next == 1;
    if (!toSingle && !toDouble) {
        return nullptr;
    }
    vx3d::Matrix4 frame = endFrame;
    if (toDouble) {
        // The plate is modelled with its fork at z > 0, which fits a change from double to single
        // as it stands; the opposite change needs the fork on the other side. A turn about y
        // leaves the vertical axis alone, so the shift below goes the same way in both cases.
        frame.rotateY(kHalfTurn);  // the fork always points at the double spine
    }
    frame.translate(0.0f, isInverted() ? 0.78f : -0.78f, 0.0f);
    return buildVekomaSpineTransition(colour, frame);
}

// The base constructor has already filled the table; only the spine heights change sign, and the
// tubes in entries 0 and 2 stay at y = 0.
VekomaMK1200InvertedTrackType::VekomaMK1200InvertedTrackType() {
    railPoints[1].set(0.0f, 0.6f, 0.0f);
    railPoints[3].set(0.2f, 0.6f, 0.0f);
    railPoints[4].set(-0.2f, 0.6f, 0.0f);
}

int VekomaMK1200InvertedTrackType::getTypeId() const { return 2; }

float VekomaMK1200InvertedTrackType::getTieSpacing() const { return 1.0f; }

vx3d::Vector3 VekomaMK1200InvertedTrackType::getHeartlineOffset(const TrackTypeSegment&) const {
    return vx3d::Vector3(0.0f, 0.95f, 0.0f);
}

bool VekomaMK1200InvertedTrackType::isInverted() const { return true; }

const char* VekomaMK1200InvertedTrackType::getFinModel(vx3d::Matrix4& placement) const {
    placement = vx3d::Matrix4::makeTranslation(0.0f, 0.43f, 0.0f);
    placement.rotateZ(kHalfTurn);
    return "update15/15miscLIM.vxpm";
}

const char* VekomaMK1200InvertedTrackType::getBrakeModel(vx3d::Matrix4& placement) const {
    // Adds to the caller's matrix instead of replacing it as getFinModel does, so placement must
    // be set before the call, and a second call on the same matrix would turn the model upright
    // again.
    placement.rotateZ(kHalfTurn);
    return "update15/corkscrew_brake.vxpm";
}

const char* VekomaMK1200InvertedTrackType::getTyreModel(vx3d::Matrix4& placement) const {
    placement.rotateZ(kHalfTurn);
    return "update15/corkscrew_wheel.vxpm";
}

void VekomaMK1200InvertedTrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, -0.25f, 0.9f, 0.1f, 0.25f, 1.0f, 0);
}

const char* VekomaFlyerMK1200TrackType::getFinModel(vx3d::Matrix4&) const { return "update15/vekflyerlim.3ds"; }

const char* VekomaFlyerMK1200TrackType::getBrakeModel(vx3d::Matrix4&) const { return "update15/vekflyerbrake.vxpm"; }

const char* VekomaFlyerMK1200TrackType::getTyreModel(vx3d::Matrix4&) const {
    return "update16/vek_flyer/vekflyertires.vxpm";
}

float VekomaFlyerMK1200TrackType::getWheelSpacingWithBrakes() const { return 3.3f; }

void VekomaFlyerMK1200TrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, -0.15f, -0.05f, 0.15f, 0.15f, -0.05f, 0);
}

VekomaMK900TrackType::VekomaMK900TrackType() : railPoints{{0.5f, 0.0f, 0.0f}, {0.0f, -0.3f, 0.0f}, {-0.5f, 0.0f, 0.0f}} {}

int VekomaMK900TrackType::getTypeId() const { return 11; }

int VekomaMK900TrackType::getRailCount(const TrackTypeSegment&) const { return 3; }

const vx3d::Vector3* VekomaMK900TrackType::getRailPoint(int index, const TrackTypeSegment&) const {
    return &railPoints[(index == 1 || index == 2) ? index : 0];
}

void VekomaMK900TrackType::drawRailPoints(const TrackTypeSegment&, DebugLines& lines) const {
    addStrip(lines, railPoints, 3);
}

float VekomaMK900TrackType::getTieSpacing() const { return 0.9f; }

vx3d::Vector3 VekomaMK900TrackType::getHeartlineOffset(const TrackTypeSegment&) const {
    return vx3d::Vector3(0.0f, -0.3f, 0.0f);
}

const char* VekomaMK900TrackType::getFinModel(vx3d::Matrix4& placement) const {
    placement = vx3d::Matrix4::makeTranslation(0.0f, -0.04f, 0.0f);
    return "update15/15miscLIM.vxpm";
}

const char* VekomaMK900TrackType::getBrakeModel(vx3d::Matrix4& placement) const {
    // Like the tyre model's, this shift builds on the matrix passed in, so repeated calls on one
    // matrix add up: 0.39, then 0.78.
    placement.translate(0.0f, 0.39f, 0.0f);
    return "update15/corkscrew_brake.vxpm";
}

const char* VekomaMK900TrackType::getTyreModel(vx3d::Matrix4& placement) const {
    placement.translate(0.0f, 0.39f, 0.0f);
    return "update15/corkscrew_wheel.vxpm";
}

float VekomaMK900TrackType::getBrakeSpacing() const { return 2.03f; }

float VekomaMK900TrackType::getLIMSpacing() const { return 1.1f; }

float VekomaMK900TrackType::getWheelSpacing(const TrackTypeSegment&) const { return 2.03f; }

float VekomaMK900TrackType::getWheelSpacingWithBrakes() const { return 2.03f; }

float VekomaMK900TrackType::getLIMSpacingWithBrakes() const { return 3.13f; }

void VekomaMK900TrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, -0.12f, 0.1f, 0.1f, 0.12f, 0.1f, 0);
}

VX3DScene* VekomaMK1200InvertedTrackType::createLIMScene() const {
    return transformSceneMeshes(createLIMMesh(0.0f),
                                turnedAboutZThenMoved(static_cast<float>(vx3d::kPi), 0.0f, 0.5f, 0.0f));
}

VX3DScene* VekomaMK1200InvertedTrackType::createBrakeScene() const {
    return bakeSceneTransform(createBrakeMesh(true, true),
                              turnedAboutZThenMoved(static_cast<float>(vx3d::kPi), 0.0f, 0.45f, 0.0f));
}

VX3DScene* VekomaMK1200InvertedTrackType::createWheelScene() const {
    const float halfTurn = static_cast<float>(vx3d::kPi);
    // The turn comes before the move, so the offsets are not flipped by it: the first wheel is
    // moved to x = +0.17 and the second to x = -0.17, both 0.33 up.
    VX3DScene* scene =
        bakeSceneTransform(createTrimWheelMesh(false, false), turnedAboutZThenMoved(halfTurn, 0.17f, 0.33f, 0.0f));
    return mergeScenes(scene, bakeSceneTransform(createTrimWheelMesh(true, false),
                                                 turnedAboutZThenMoved(halfTurn, -0.17f, 0.33f, 0.0f)));
}

VX3DScene* VekomaMK900TrackType::createBrakeScene() const {
    return bakeSceneTransform(createBrakeMesh(true, true), vx3d::Matrix4());
}

VX3DScene* VekomaMK900TrackType::createWheelScene() const { return createTrimWheelPairScene(0.13f); }
