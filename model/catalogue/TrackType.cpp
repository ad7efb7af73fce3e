/*
 * Supplies the answers a coaster make gets when it overrides nothing: no device models or meshes,
 * no gaps, standard spacings and normal brakes. The makes replace single functions, and the
 * non-virtual variant lookup calls through to their overrides.
 */
#include "model/catalogue/TrackType.h"

#include "model/device/BrakeDevice.h"

void TrackType::drawRailPoints(const TrackTypeSegment&, DebugLines&) const {}

const char* TrackType::getVariantName(int) const { return nullptr; }

bool TrackType::isInverted() const { return false; }

VX3DScene* TrackType::createLIMScene() const { return nullptr; }

VX3DScene* TrackType::createBrakeScene() const { return nullptr; }

VX3DScene* TrackType::createWheelScene() const { return nullptr; }

VX3DRenderObject* TrackType::buildSegmentExtras(const TrackTypeSegment&, const SegmentExtrasContext&) const {
    return nullptr;
}

VX3DRenderObject* TrackType::buildVariantTransition(bool, uint32_t, uint32_t, uint32_t, const vx3d::Matrix4&) const {
    return nullptr;
}

const char* TrackType::getFinModel(vx3d::Matrix4&) const { return nullptr; }

const char* TrackType::getBrakeModel(vx3d::Matrix4&) const { return nullptr; }

const char* TrackType::getTyreModel(vx3d::Matrix4&) const { return nullptr; }

bool TrackType::hasLinearMotorLift() const { return false; }

bool TrackType::hasSilentTransport() const { return false; }

bool TrackType::hasLiftMotorSound() const { return false; }

bool TrackType::hasBrakesOnChainLift() const { return false; }

float TrackType::getBrakeSpacing() const { return 3.3f; }

float TrackType::getLIMSpacing() const { return 2.0f; }

float TrackType::getWheelSpacing(const TrackTypeSegment&) const { return 3.3f; }

// Has the same value as the default brake spacing but is a separate number, so a make that
// overrides getBrakeSpacing does not change this one.
float TrackType::getWheelSpacingWithBrakes() const { return 3.3f; }

float TrackType::getLIMSpacingWithBrakes() const { return 3.3f; }

uint32_t TrackType::adjustVariantFlags(const TrackTypeSegment&, uint32_t flags) const { return flags; }

bool TrackType::hasBrakeGap() const { return false; }

float TrackType::getBrakeLength() const { return 2.0f; }

bool TrackType::hasWheelGap() const { return false; }

float TrackType::getWheelLength() const { return 0.8f; }

bool TrackType::hasLIMGap() const { return false; }

float TrackType::getLIMLength() const { return 2.0f; }

bool TrackType::hasConnectorGap(const TrackTypeSegment&) const { return false; }

float TrackType::getConnectorLength(const TrackTypeSegment&) const { return 0.0f; }

// Resets the placement fields even if the caller changed them: a record with chain kind 1 comes
// back with 0 and its flags cleared, while chainWidth keeps the caller's value.
void TrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    // Takes the numbers from the struct's own initialisers, so they are kept in one place.
    const LiftChainParameters defaults;
    setChainPlacement(parameters, defaults.chainLateral, defaults.chainHeight, defaults.rackWidth, defaults.rackLateral,
                      defaults.rackHeight, defaults.chainKind);
}

// Allocates a new device on each call, so a caller should keep the result and not call again to
// reach the same device.
BrakeDevice* TrackType::createBrakeDevice() const { return new NormalBrakeDevice(); }

// Corrects the flags before decoding the variant. Decoding the segment's raw flags instead could
// give a variant that the make's adjustVariantFlags would have replaced.
int TrackType::getEffectiveVariant(const TrackTypeSegment& segment) const {
    return getTrackVariant(adjustVariantFlags(segment, segment.getFlags()));
}
