#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/MathConstants.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/device/BrakeDevice.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/FakeSegment.h"
#include "model/tests/support/TrainDescription.h"

using vx3d::Vector3;

namespace {

// Where the segment lies: its variant and what its section holds.
enum Place { kPlain, kInBrake, kInTyreDrive, kInLimDrive, kInLift, kInStation };

FakeSegment segmentAt(int variant, Place place) {
    switch (place) {
    case kInBrake:
        return FakeSegment(variant, true, false, false, kSectionBrake);
    case kInTyreDrive:
        return FakeSegment(variant, false, true, true, kSectionTransport);
    case kInLimDrive:
        return FakeSegment(variant, false, true, false, kSectionTransport);
    case kInLift:
        return FakeSegment(variant, false, false, false, kSectionLift);
    case kInStation:
        return FakeSegment(variant, false, true, true, kSectionStation);
    default:
        return FakeSegment(variant, false, false, false, kSectionTrack);
    }
}

// The track types of every make, typed in from the catalogue's documentation: per style (whose
// track type is asked), variant and place, the rails, the connectors' height and gap.
struct TrackTypeCase {
    unsigned style;
    int variant;
    Place place;
    int rails;
    float heartline;        // y of getHeartlineOffset
    bool connectorGap;
    float connectorLength;
};

const TrackTypeCase kTrackTypes[] = {
    // B&M: the connectors sit lower where the section brakes or drives.
    {3, 0, kPlain, 3, -0.7f, false, 0.0f},
    {3, 0, kInBrake, 3, -1.05f, false, 0.0f},
    {3, 0, kInLimDrive, 3, -1.05f, false, 0.0f},
    {3, 0, kInLift, 3, -0.7f, false, 0.0f},
    {4, 0, kPlain, 3, 0.7f, false, 0.0f},
    {4, 0, kInTyreDrive, 3, 1.05f, false, 0.0f},
    // Intamin: a brake section forces two tubes, on the inverted type four.
    {5, 0, kPlain, 3, -1.1f, true, 0.3f},
    {5, 1, kPlain, 4, -1.1f, true, 0.5f},
    {5, 2, kPlain, 2, -0.46f, false, 0.0f},
    {5, 0, kInBrake, 2, -0.46f, false, 0.0f},
    {5, 1, kInBrake, 2, -0.46f, false, 0.0f},
    {5, 0, kInTyreDrive, 3, -1.1f, true, 0.3f},
    {15, 0, kInBrake, 4, 1.1f, true, 0.5f},
    {15, 2, kPlain, 2, 0.46f, false, 0.0f},
    {15, 3, kPlain, 3, 1.1f, true, 0.3f},
};

TEST(CatalogueTrackTypes, RailsAndConnectorsFollowTheVariantAndTheSection) {
    for (const TrackTypeCase& c : kTrackTypes) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " variant " + std::to_string(c.variant) + " place " +
                     std::to_string(c.place));
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        const TrackType& type = *style->getTrackType();
        const FakeSegment segment = segmentAt(c.variant, c.place);
        EXPECT_EQ(type.getRailCount(segment), c.rails);
        EXPECT_EQ(type.getHeartlineOffset(segment), Vector3(0.0f, c.heartline, 0.0f));
        EXPECT_EQ(type.hasConnectorGap(segment), c.connectorGap);
        EXPECT_EQ(type.getConnectorLength(segment), c.connectorLength);
        // The correction never touches the other bits of the flag word.
        EXPECT_EQ(type.adjustVariantFlags(segment, segment.getFlags()) & ~kTrackVariantMask, 0x41u);
    }
}

struct RailPointCase {
    unsigned style;
    int variant;
    int index;
    Vector3 point;
};

TEST(CatalogueTrackTypes, RailPointsByVariantAndIndex) {
    const RailPointCase cases[] = {
        {3, 0, 0, {0.6f, 0.0f, 0.0f}},    {3, 0, 1, {0.0f, -0.35f, 0.0f}},  {3, 0, 2, {-0.6f, 0.0f, 0.0f}},
        {3, 0, 5, {0.6f, 0.0f, 0.0f}},    {4, 0, 1, {0.0f, 0.35f, 0.0f}},   {5, 0, 1, {0.0f, -0.9f, 0.0f}},
        {5, 0, 3, {0.5f, 0.0f, 0.0f}},    {5, 1, 1, {-0.5f, 0.0f, 0.0f}},   {5, 1, 2, {0.5f, -1.0f, 0.0f}},
        {5, 1, 3, {-0.5f, -1.0f, 0.0f}},  {5, 2, 1, {-0.5f, 0.0f, 0.0f}},   {5, 2, 2, {0.5f, 0.0f, 0.0f}},
        {15, 1, 3, {-0.5f, 1.0f, 0.0f}},  {15, 0, 1, {0.0f, 0.9f, 0.0f}},
    };
    for (const RailPointCase& c : cases) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        const FakeSegment segment = segmentAt(c.variant, kPlain);
        EXPECT_EQ(*style->getTrackType()->getRailPoint(c.index, segment), c.point)
            << c.style << " variant " << c.variant << " point " << c.index;
    }
}

TEST(CatalogueTrackTypes, BAndMTyresStandCloserOnALiftThanInAStation) {
    std::unique_ptr<CoasterStyle> style = createCoasterStyle(3, false);
    const TrackType& type = *style->getTrackType();
    EXPECT_EQ(type.getWheelSpacing(segmentAt(0, kInLift)), 1.25f);
    EXPECT_EQ(type.getWheelSpacing(segmentAt(0, kInStation)), 2.5f);
    EXPECT_EQ(type.getWheelSpacingWithBrakes(), 2.5f);
    EXPECT_EQ(type.getLIMSpacingWithBrakes(), 4.4f);
    EXPECT_EQ(type.getBrakeSpacing(), 1.7f);
    EXPECT_EQ(type.getLIMLength(), 2.8f);
}

struct DeviceModelCase {
    unsigned style;
    const char* fin;
    const char* brake;
    const char* tyre;
    bool turned;  // the brake and tyre placements are turned half a turn about z
};

TEST(CatalogueTrackTypes, DeviceModelsAndTheirPlacements) {
    const DeviceModelCase cases[] = {
        {3, "update16/bandm/eddybrake.vxpm", "update16/bandm/bmbrake.vxpm", "update16/bandm/bmfrictiontires_v2.vxpm", false},
        {4, nullptr, "update16/bandm/bmbrake.vxpm", "update16/bandm/bmfrictiontires.vxpm", true},
        {5, "update15/hyper_lim.vxpm", "update15/hyper_brake.vxpm", "update15/hyper_wheel.vxpm", false},
        {15, "update15/impulse_lim.vxpm", "update15/impulse_brake.vxpm", "update15/impulse_lim.vxpm", false},
    };
    vx3d::Matrix4 halfTurn;
    halfTurn.rotateZ(static_cast<float>(vx3d::kPi));
    for (const DeviceModelCase& c : cases) {
        SCOPED_TRACE(c.style);
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        const TrackType& type = *style->getTrackType();
        vx3d::Matrix4 placement;
        const char* fin = type.getFinModel(placement);
        EXPECT_EQ(fin == nullptr, c.fin == nullptr);
        if (fin != nullptr && c.fin != nullptr) {
            EXPECT_STREQ(fin, c.fin);
        }
        EXPECT_EQ(placement, vx3d::Matrix4());
        EXPECT_STREQ(type.getBrakeModel(placement), c.brake);
        EXPECT_EQ(placement, c.turned ? halfTurn : vx3d::Matrix4());
        placement.setIdentity();
        EXPECT_STREQ(type.getTyreModel(placement), c.tyre);
        EXPECT_EQ(placement, c.turned ? halfTurn : vx3d::Matrix4());
    }
}

struct BrakeCase {
    unsigned style;
    const char* device;
    bool linearMotorLift;
    bool silentTransport;
    bool inverted;
};

TEST(CatalogueTrackTypes, BrakeDevicesAndDriveFlags) {
    const BrakeCase cases[] = {
        {0, "NormalBrakeDevice", false, false, false},  {3, "NormalBrakeDevice", false, false, false},
        {4, "NormalBrakeDevice", false, false, true},   {5, "MagneticBrakeDevice", false, false, false},
        {15, "MagneticBrakeDevice", true, true, true},
    };
    for (const BrakeCase& c : cases) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        const TrackType& type = *style->getTrackType();
        std::unique_ptr<BrakeDevice> brakes(type.createBrakeDevice());
        ASSERT_NE(brakes, nullptr);
        EXPECT_EQ(train_description::classOf(*brakes), c.device) << c.style;
        EXPECT_EQ(type.hasLinearMotorLift(), c.linearMotorLift) << c.style;
        EXPECT_EQ(type.hasSilentTransport(), c.silentTransport) << c.style;
        EXPECT_EQ(type.isInverted(), c.inverted) << c.style;
    }
}

struct ChainCase {
    unsigned style;
    float lateral, height, rackWidth, rackLateral, rackHeight;
    int kind;
};

TEST(CatalogueTrackTypes, LiftChainPlacementsAndKinds) {
    const ChainCase cases[] = {
        {3, 0.0f, 0.0f, 0.25f, 0.0f, -0.03f, 0}, {4, 0.0f, 0.64f, 0.25f, 0.0f, 0.79f, 0},
        {5, 0.0f, 0.1f, 0.1f, 0.3f, 0.1f, 0},    {15, 0.23f, 0.47f, 0.1f, -0.23f, 0.5f, 0},
    };
    for (const ChainCase& c : cases) {
        LiftChainParameters chain;
        chain.chainWidth = 5.0f;
        chain.flags = 1;
        createCoasterStyle(c.style, false)->getTrackType()->getRailConnectorOffsets(chain);
        EXPECT_EQ(chain.chainWidth, 5.0f) << c.style;
        EXPECT_EQ(chain.chainLateral, c.lateral) << c.style;
        EXPECT_EQ(chain.chainHeight, c.height) << c.style;
        EXPECT_EQ(chain.rackWidth, c.rackWidth) << c.style;
        EXPECT_EQ(chain.rackLateral, c.rackLateral) << c.style;
        EXPECT_EQ(chain.rackHeight, c.rackHeight) << c.style;
        EXPECT_EQ(chain.chainKind, c.kind) << c.style;
        EXPECT_EQ(chain.flags, 0) << c.style;
    }
}

// Station fields 1, 5, 6 and 7 are the double conversions of single-precision constants.
struct StationCase {
    unsigned style;
    double trough, platform, floor, roof;
};

TEST(CatalogueTrackTypes, StationRecordsHoldTheDoublesOfSinglePrecisionConstants) {
    const StationCase cases[] = {
        {3, 2.4000000953674316, 0.44999998807907104, -0.8999999761581421, 2.799999952316284},
        {4, 2.4000000953674316, -1.7999999523162842, -2.0, 3.0999999046325684},
        {5, 1.9500000476837158, 0.44999998807907104, -0.6000000238418579, 2.799999952316284},
        {15, 1.7000000476837158, -2.299999952316284, -2.5, 3.700000047683716},
    };
    for (const StationCase& c : cases) {
        CarGeometry geometry;
        createCoasterStyle(c.style, false)->getCarGeometry(geometry);
        EXPECT_EQ(geometry.troughWidth, c.trough) << c.style;
        EXPECT_EQ(geometry.platformHeight, c.platform) << c.style;
        EXPECT_EQ(geometry.troughFloorHeight, c.floor) << c.style;
        EXPECT_EQ(geometry.roofHeight, c.roof) << c.style;
        EXPECT_EQ(geometry.stopZoneStart, 0.48) << c.style;
        EXPECT_EQ(geometry.preBrakeZoneEnd, 0.333) << c.style;
    }
}

TEST(CatalogueTrackTypes, VariantNames) {
    std::unique_ptr<CoasterStyle> intamin = createCoasterStyle(5, false);
    EXPECT_STREQ(intamin->getTrackType()->getVariantName(1), "4 Tube Track");
    EXPECT_STREQ(intamin->getTrackType()->getVariantName(2), "2 Tube Track");
    EXPECT_EQ(intamin->getTrackType()->getVariantName(3), nullptr);
    EXPECT_EQ(createCoasterStyle(3, false)->getTrackType()->getVariantName(0), nullptr);
}

} // namespace
