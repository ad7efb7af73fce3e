/*
 * Replaces the device models, spacings and the two-tube rule of the modern track, while rail
 * points and variant lookups stay with the base class.
 */
#include "model/catalogue/schwarzkopf/SchwarzkopfClassicTrackType.h"

const char* SchwarzkopfClassicTrackType::getFinModel(vx3d::Matrix4& placement) const {
    // The fin sits at the origin here, so the matrix is reset; the base class lowers its own fin
    // by 0.05.
    placement.setIdentity();
    return "update16/schwarzkopf/schwcl_lim.vxpm";
}

const char* SchwarzkopfClassicTrackType::getBrakeModel(vx3d::Matrix4&) const {
    return "update16/schwarzkopf/ls_brake.vxpm";
}

const char* SchwarzkopfClassicTrackType::getTyreModel(vx3d::Matrix4&) const {
    return "update16/schwarzkopf/ls_wheels.vxpm";
}

bool SchwarzkopfClassicTrackType::hasLiftMotorSound() const { return false; }

float SchwarzkopfClassicTrackType::getLIMSpacing() const { return 1.6f; }

float SchwarzkopfClassicTrackType::getLIMSpacingWithBrakes() const { return 4.3f; }

uint32_t SchwarzkopfClassicTrackType::adjustVariantFlags(const TrackTypeSegment& segment, uint32_t flags) const {
    // Wider than the base test, which asks for tyre transport: here a transport section without
    // tyres turns two-tube as well.
    if (segment.sectionHasBrakeDevice() || segment.sectionHasTransportDevice()) {
        return withTrackVariant(flags, kTwoTubes);
    }
    return flags;
}

float SchwarzkopfClassicTrackType::getWheelLength() const { return 1.9f; }

bool SchwarzkopfClassicTrackType::hasLIMGap() const { return true; }

float SchwarzkopfClassicTrackType::getLIMLength() const { return 1.0f; }
