/*
 * Supplies the rail shape, device models and spacings of two track types, the second a subclass
 * holding the same shape turned over. The three railPoints are the shared state: the constructors
 * set them, and both the point lookup and the debug outline read them, so the subclass overrides
 * neither. The model methods hand back a path, and two of the inverted type also turn the caller's
 * placement matrix.
 */
#include "model/catalogue/bandm/BAndMTrackType.h"

#include "engine/math/MathConstants.h"
#include "model/catalogue/geometry/DeviceMeshes.h"
#include "model/catalogue/geometry/DeviceScenes.h"
#include "model/section/TrackSection.h"

namespace {

bool drivesOrBrakes(const TrackTypeSegment& segment) {
    return segment.sectionHasTransportDevice() || segment.sectionHasBrakeDevice();
}

} // namespace

BAndMTrackType::BAndMTrackType() : railPoints{{0.6f, 0.0f, 0.0f}, {0.0f, -0.35f, 0.0f}, {-0.6f, 0.0f, 0.0f}} {}

int BAndMTrackType::getTypeId() const { return 3; }

int BAndMTrackType::getRailCount(const TrackTypeSegment&) const { return 3; }

const vx3d::Vector3* BAndMTrackType::getRailPoint(int index, const TrackTypeSegment&) const {
    // Index 0 and every out-of-range index, such as -1 or 3, fall to the first rail, so the array
    // is never read past its end.
    return &railPoints[(index == 1 || index == 2) ? index : 0];
}

void BAndMTrackType::drawRailPoints(const TrackTypeSegment&, DebugLines& lines) const {
    const vx3d::Vector3& spine = railPoints[1];
    // The spine point is widened to a flat 0.4 across, so the strip runs rail, spine edge, spine
    // edge, rail. Reading railPoints makes it follow the raised spine of the inverted type.
    const vx3d::Vector3 points[4] = {
        railPoints[0], {spine.x + 0.2f, spine.y, spine.z}, {spine.x - 0.2f, spine.y, spine.z}, railPoints[2]};
    addStrip(lines, points, 4);
}

float BAndMTrackType::getTieSpacing() const { return 1.25f; }

vx3d::Vector3 BAndMTrackType::getHeartlineOffset(const TrackTypeSegment& segment) const {
    return vx3d::Vector3(0.0f, drivesOrBrakes(segment) ? -1.05f : -0.7f, 0.0f);
}

const char* BAndMTrackType::getFinModel(vx3d::Matrix4&) const { return "update16/bandm/eddybrake.vxpm"; }

const char* BAndMTrackType::getBrakeModel(vx3d::Matrix4&) const { return "update16/bandm/bmbrake.vxpm"; }

const char* BAndMTrackType::getTyreModel(vx3d::Matrix4&) const { return "update16/bandm/bmfrictiontires_v2.vxpm"; }

float BAndMTrackType::getBrakeSpacing() const { return 1.7f; }

float BAndMTrackType::getLIMSpacing() const { return 3.0f; }

float BAndMTrackType::getWheelSpacing(const TrackTypeSegment& segment) const {
    return segment.getSectionKind() == kSectionLift ? 1.25f : 2.5f;
}

float BAndMTrackType::getWheelSpacingWithBrakes() const { return 2.5f; }

float BAndMTrackType::getLIMSpacingWithBrakes() const { return 4.4f; }

bool BAndMTrackType::hasBrakeGap() const { return true; }

float BAndMTrackType::getBrakeLength() const { return 1.2f; }

bool BAndMTrackType::hasWheelGap() const { return true; }

float BAndMTrackType::getWheelLength() const { return 1.0f; }

bool BAndMTrackType::hasLIMGap() const { return true; }

float BAndMTrackType::getLIMLength() const { return 2.8f; }

void BAndMTrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, 0.0f, 0.0f, 0.25f, 0.0f, -0.03f, 0);
}

// The base constructor has already set both rails, so just the spine height changes sign here.
BAndMInvTrackType::BAndMInvTrackType() { railPoints[1].set(0.0f, 0.35f, 0.0f); }

int BAndMInvTrackType::getTypeId() const { return 4; }

vx3d::Vector3 BAndMInvTrackType::getHeartlineOffset(const TrackTypeSegment& segment) const {
    return vx3d::Vector3(0.0f, drivesOrBrakes(segment) ? 1.05f : 0.7f, 0.0f);
}

bool BAndMInvTrackType::isInverted() const { return true; }

const char* BAndMInvTrackType::getFinModel(vx3d::Matrix4&) const { return nullptr; }

const char* BAndMInvTrackType::getBrakeModel(vx3d::Matrix4& placement) const {
    // The half turn is applied to the caller's own matrix, so passing the same matrix in twice
    // would turn the model upright again.
    placement.rotateZ(static_cast<float>(vx3d::kPi));
    return "update16/bandm/bmbrake.vxpm";
}

const char* BAndMInvTrackType::getTyreModel(vx3d::Matrix4& placement) const {
    placement.rotateZ(static_cast<float>(vx3d::kPi));
    return "update16/bandm/bmfrictiontires.vxpm";
}

void BAndMInvTrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, 0.0f, 0.64f, 0.25f, 0.0f, 0.79f, 0);
}

VX3DScene* BAndMTrackType::createLIMScene() const {
    return transformSceneMeshes(createLIMMesh(0.13f), vx3d::Matrix4::makeTranslation(0.0f, -0.05f, 0.0f));
}

VX3DScene* BAndMInvTrackType::createLIMScene() const {
    // The half turn acts first, then the lift: a fin top at y 0.17 ends at -0.17 + 0.05 = -0.12.
    return transformSceneMeshes(createLIMMesh(0.115f),
                                turnedAboutZThenMoved(static_cast<float>(vx3d::kPi), 0.0f, 0.05f, 0.0f));
}
