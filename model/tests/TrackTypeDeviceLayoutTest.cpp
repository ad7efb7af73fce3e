/*
 * Checks how a track type spreads brakes, drive tyres and linear motors along a segment, and where
 * it refuses ties because a device is in the way. The count comes first and is then passed to the
 * position calls, which need it to centre the row. Positions are distances along the whole track,
 * not from the segment's start. The first tests use single segments and a test track type with
 * adjustable spacings and gaps. The DeviceAtTest fixture lays three segments end to end for the
 * lookups by distance, and its last test runs the real makes over the same track.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/TrackType.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/TransportSection.h"
#include "model/support/RailSConKinds.h"
#include "model/tests/support/LayoutTrackType.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/TrackSegment.h"

namespace {

// A segment of the section kind, length metres long, ending at end metres along the track.
struct SegmentFixture {
    // The three stored values have to agree, so the start is derived from the end and the length.
    // With the default end of 100, the middle lies at 100 - length / 2.
    SegmentFixture(int kind, float length, float end = 100.0f) {
        segment = document.createSegmentForSection(kind);
        segment->length = length;
        segment->endDistance = end;
        segment->startDistance = end - length;
    }
    // Declared before the segment so that it is destroyed after it: the segment was created by
    // this document.
    TrackDocument document;
    std::unique_ptr<TrackSegment> segment;
};

// Works for a segment of kind kSectionBrake only; for another section the cast gives null, which
// is dereferenced here.
BrakeSection& brakeSection(SegmentFixture& f) { return *dynamic_cast<BrakeSection*>(f.segment->getSection()); }

struct BrakeCountCase {
    float length;
    int count;
};

TEST(TrackTypeDeviceLayout, BrakesFillTheSegmentAtTheirSpacingCentredOnIt) {
    const LayoutTrackType type;
    // Short segments still get one element. For 10 m the answer is two, placed 3.3 m apart around
    // 95, so at 93.35 and 96.65.
    const BrakeCountCase cases[] = {{1.0f, 1}, {4.9f, 1}, {5.0f, 1}, {8.4f, 2}, {10.0f, 2}, {11.7f, 3}};
    for (const BrakeCountCase& c : cases) {
        SegmentFixture f(kSectionBrake, c.length);
        brakeSection(f).applyStyle(nullptr);
        const int n = type.getBrakeCount(*f.segment);
        EXPECT_EQ(n, c.count) << c.length;
        // The elements sit 3.3 m apart and their middle is the segment's middle.
        const double first = type.getBrakePosition(0, n, *f.segment);
        const double last = type.getBrakePosition(n - 1, n, *f.segment);
        EXPECT_NEAR((first + last) / 2.0, 100.0 - c.length / 2.0, 1e-4) << c.length;
        if (n > 1) {
            EXPECT_NEAR(type.getBrakePosition(1, n, *f.segment) - first, 3.3, 1e-5) << c.length;
        }
    }
}

TEST(TrackTypeDeviceLayout, OnlyBrakeSectionsAndBrakedLiftsGetBrakeElements) {
    LayoutTrackType type;
    SegmentFixture track(kSectionTrack, 10.0f);
    EXPECT_EQ(type.getBrakeCount(*track.segment), 0);
    SegmentFixture lift(kSectionLift, 10.0f);
    EXPECT_EQ(type.getBrakeCount(*lift.segment), 0);
    type.liftBrakes = true;
    // The lift now gets the same two elements as a brake section of 10 m.
    EXPECT_EQ(type.getBrakeCount(*lift.segment), 2);
    SegmentFixture hidden(kSectionBrake, 10.0f);
    brakeSection(hidden).applyStyle(nullptr);
    // Hiding the brakes brings the count down to 0, although the length would give two.
    brakeSection(hidden).brakesHidden = true;
    EXPECT_EQ(type.getBrakeCount(*hidden.segment), 0);
}

struct WheelCase {
    const char* label;
    float length;
    bool withBrakes;
    int count;
};

TEST(TrackTypeDeviceLayout, DriveTyresOfBrakeAndTransportSections) {
    const LayoutTrackType type;
    // Without brakes the tyres follow their own spacing, so 10 m takes three. With brakes there is
    // one tyre more than brake elements: 3 m has one brake and two tyres, 10 m has two brakes and
    // three tyres.
    const WheelCase cases[] = {
        {"one spacing long, no brakes: one tyre", 3.3f, false, 1},
        {"shorter than a spacing: one tyre", 1.0f, false, 1},
        {"three spacings", 10.0f, false, 3},
        {"one brake element: a tyre on either side", 3.0f, true, 2},
        {"long brake section", 10.0f, true, 3},
    };
    for (const WheelCase& c : cases) {
        SegmentFixture f(c.withBrakes ? kSectionBrake : kSectionTransport, c.length);
        if (c.withBrakes) {
            brakeSection(f).applyStyle(nullptr);
            // Makes the brake section drive with friction wheels, the same kind of drive that the
            // transport rows are tested with.
            brakeSection(f).setTransportDrive(true, TransportDevice::kFrictionWheels, 1.0f, 1.0f, 1.0f, false, 0.0f);
        }
        const int n = type.getWheelCount(*f.segment);
        EXPECT_EQ(n, c.count) << c.label;
        EXPECT_EQ(type.getLIMCount(*f.segment), 0) << c.label;
        const double first = type.getWheelPosition(0, n, *f.segment);
        const double last = type.getWheelPosition(n - 1, n, *f.segment);
        // Tyres are centred on the segment just like brakes, whichever of the two rules gave their
        // number.
        EXPECT_NEAR((first + last) / 2.0, 100.0 - c.length / 2.0, 1e-4) << c.label;
    }
    SegmentFixture plain(kSectionTrack, 10.0f);
    EXPECT_EQ(type.getWheelCount(*plain.segment), 0);
}

TEST(TrackTypeDeviceLayout, LinearMotorsTakeTheirOwnSpacing) {
    const LayoutTrackType type;
    SegmentFixture f(kSectionTransport, 8.0f);
    dynamic_cast<TransportSection*>(f.segment->getSection())
        ->setDriveParameters(1.0f, 1.0f, 1.0f, TransportDevice::kLinearMotor, false);
    // The drive kind decides which device appears: a section with linear motors has no tyres, just
    // as the friction wheel cases above have no motors.
    EXPECT_EQ(type.getWheelCount(*f.segment), 0);
    const int n = type.getLIMCount(*f.segment);
    ASSERT_EQ(n, 4);
    // The segment runs from 92 to 100. Four motors 2 m apart around its middle at 96 stand at 93,
    // 95, 97 and 99.
    EXPECT_NEAR(type.getLIMPosition(0, n, *f.segment), 93.0, 1e-5);
    EXPECT_NEAR(type.getLIMPosition(3, n, *f.segment), 99.0, 1e-5);
}

TEST(TrackTypeDeviceLayout, ADegenerateSpacingGivesOneCentredElement) {
    // Dividing by these spacings would give infinity or a huge number, 10 / 1e-12 = 1e13, which
    // does not fit an int. The layout must fall back to one element in the middle, at 100 - 5 =
    // 95.
    for (float spacing : {0.0f, -0.0f, 1e-12f}) {
        LayoutTrackType type;
        type.brakeSpacing = spacing;
        type.wheelSpacing = spacing;
        SegmentFixture brakes(kSectionBrake, 10.0f);
        brakeSection(brakes).applyStyle(nullptr);
        EXPECT_EQ(type.getBrakeCount(*brakes.segment), 1) << spacing;
        EXPECT_NEAR(type.getBrakePosition(0, 1, *brakes.segment), 95.0, 1e-4) << spacing;
        SegmentFixture tyres(kSectionTransport, 10.0f);
        EXPECT_EQ(type.getWheelCount(*tyres.segment), 1) << spacing;
        EXPECT_NEAR(type.getWheelPosition(0, 1, *tyres.segment), 95.0, 1e-4) << spacing;
    }
}

// A straight brake track: segment 1 is a brake section whose one element sits at its middle.
class DeviceAtTest : public ::testing::Test {
protected:
    // Builds the track and then overwrites the measured distances with round figures: segment 0
    // covers 0 to 20, the brake 20 to 23 and the last one 23 to 40. The tests count on these
    // numbers, such as the brake's middle at 21.5.
    void SetUp() override {
        track_builder::buildTrack(document, {kSectionTrack, kSectionBrake, kSectionTrack}, 20.0f, false);
        document.spline().getSegment(0)->length = 20.0f;
        document.spline().getSegment(0)->startDistance = 0.0f;
        document.spline().getSegment(0)->endDistance = 20.0f;
        brake = document.spline().getSegment(1);
        brakeSection(brake).applyStyle(nullptr);
        brake->length = 3.0f;
        brake->startDistance = 20.0f;
        brake->endDistance = 23.0f;
        document.spline().getSegment(2)->startDistance = 23.0f;
        document.spline().getSegment(2)->endDistance = 40.0f;
    }
    // Hides the free function of the same name inside the fixture and its tests, and takes a
    // segment pointer instead. It too needs a segment with a brake section.
    static BrakeSection& brakeSection(TrackSegment* s) { return *dynamic_cast<BrakeSection*>(s->getSection()); }

    TrackDocument document;
    TrackSegment* brake = nullptr;
    LayoutTrackType type;
};

TEST_F(DeviceAtTest, TiesKeepClearOfBrakesOnlyWhenTheMakeAsks) {
    ASSERT_EQ(type.getBrakeCount(*brake), 1);
    // No gap flag is set yet, so even 21.5, right on the brake, must not be refused. The values
    // off the track check that the lookup copes with them.
    for (double d : {20.0, 21.0, 21.5, 22.4, 30.0, -5.0, 1e9}) {
        EXPECT_FALSE(type.isDeviceAt(document, d)) << d;
    }
    type.brakeGap = true;  // brake length 2: clear within 1 m of 21.5, strictly
    EXPECT_TRUE(type.isDeviceAt(document, 21.5));
    // 20.6 is 0.9 m from the brake's middle and refused; 20.5 and 22.5 are exactly 1 m away and
    // allowed, because the comparison is strict.
    EXPECT_TRUE(type.isDeviceAt(document, 20.6));
    EXPECT_FALSE(type.isDeviceAt(document, 20.5));
    EXPECT_FALSE(type.isDeviceAt(document, 22.5));
    EXPECT_FALSE(type.isDeviceAt(document, 30.0));
}

TEST_F(DeviceAtTest, TiesKeepClearOfRailConnectors) {
    // A relative position of 0.5 on the 3 m segment puts the connector at 20 + 1.5 = 21.5, the
    // same place as the brake. As brakeGap is off, a refusal can only come from the connector.
    brake->addRailConnector(createRailSCon(0, 0.5f));
    type.connectorGap = true;  // connector length 1: clear within 0.5 m of 21.5
    EXPECT_TRUE(type.isDeviceAt(document, 21.2));
    // Exactly 0.5 m away, so the strict comparison allows it.
    EXPECT_FALSE(type.isDeviceAt(document, 21.0));
    type.connectorGap = false;
    EXPECT_FALSE(type.isDeviceAt(document, 21.5));
}

TEST_F(DeviceAtTest, SegmentAtDistanceClampsToTheTrack) {
    const struct {
        double distance;
        // A shared boundary belongs to the segment that ends there: 23.0 is still the brake, 23.01
        // the next one. NaN falls through to the last segment.
        int segment;
    } cases[] = {{-5.0, 0}, {0.0, 0}, {19.0, 0}, {20.5, 1}, {23.0, 1}, {23.01, 2}, {1e9, 2},
                 {std::numeric_limits<double>::quiet_NaN(), 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(document.spline().getSegmentAtDistance(c.distance), document.spline().getSegment(c.segment))
            << c.distance;
    }
    TrackDocument empty;
    empty.newTrack();
    EXPECT_EQ(empty.spline().getSegmentAtDistance(1.0), nullptr);
    // With no segment to look at, isDeviceAt has to return false even when each kind of gap is
    // switched on.
    type.brakeGap = type.wheelGap = type.limGap = type.connectorGap = true;
    EXPECT_FALSE(type.isDeviceAt(empty, 1.0));
}

// Every make's own spacings and no-ties flags go through the one layout: brake elements on a
// brake section, drive tyres where it drives, and ties refused only near what the make keeps
// clear (a make with no such flag refuses none).
TEST_F(DeviceAtTest, EveryMakeLaysOutItsDevicesThroughItsOwnSpacings) {
    // Gives the brake segment tyres as well, so that both counts below can be at least one.
    brakeSection(brake).setTransportDrive(true, TransportDevice::kFrictionWheels, 1.0f, 1.0f, 1.0f, false, 0.0f);
    int makes = 0;
    for (unsigned id = 0; id <= 60; ++id) {
        const std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        // Not each id in the range has a style, and a style may come without a track type. Such
        // ids are skipped, and the count of makes shows at the end that something was tested.
        if (style == nullptr || style->getTrackType() == nullptr) {
            continue;
        }
        ++makes;
        // Reached through the style, which therefore has to stay alive for the rest of this pass.
        const TrackType& make = *style->getTrackType();
        EXPECT_GE(make.getBrakeCount(*brake), 1) << id;
        EXPECT_GE(make.getWheelCount(*brake), 1) << id;
        EXPECT_EQ(make.getLIMCount(*brake), 0) << id;
        // The connector flag is asked per segment, so it is read for the brake and for a plain
        // track segment, the two kinds this track is made of.
        const bool keepsClear = make.hasBrakeGap() || make.hasWheelGap() || make.hasLIMGap() ||
                                make.hasConnectorGap(*brake) || make.hasConnectorGap(*document.spline().getSegment(0));
        int refused = 0;
        // Probes the whole track at 160 places. Steps of 0.25 are exact in binary, so no error
        // builds up.
        for (double d = 0.0; d < 40.0; d += 0.25) {
            refused += make.isDeviceAt(document, d) ? 1 : 0;
        }
        if (!keepsClear) {
            EXPECT_EQ(refused, 0) << id;
        }
        if (make.hasBrakeGap()) {
            // The middle of the first brake is the one place where a make with a brake gap must
            // refuse a tie, however long its brakes are.
            EXPECT_TRUE(make.isDeviceAt(document, make.getBrakePosition(0, make.getBrakeCount(*brake), *brake))) << id;
        }
    }
    // Without this the test would pass even if the factory returned no usable style and the loop
    // skipped every id.
    EXPECT_GT(makes, 0);
}

} // namespace
