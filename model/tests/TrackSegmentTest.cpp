/*
 * Checks how a track segment spreads its pick points, how it moves a rail connector that is being
 * dragged, and how it reads and writes its variant and catwalk bits. The first two tests overwrite
 * the stored length of a one-segment track, so the expected values do not depend on the measured
 * one. The drag test sets a connector's moveDelta and then fires the list's notification itself,
 * which makes the segment reposition the connector.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/document/TrackDocument.h"
#include "model/support/RailSConKinds.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// A document with one straight segment of the given length along -z at height 1.
std::unique_ptr<TrackDocument> straightTrack(float length) {
    auto document = std::make_unique<TrackDocument>();
    document->addVertex(Vector3(0.0f, 1.0f, -length), kSectionTrack, false);
    return document;
}

} // namespace

TEST(TrackSegment, PickPointsSitInTheMiddleOfEachTenthOfAMetre) {
    struct PickCase { float length; int count; float firstAt; float lastAt; };
    // Point i sits at (i + 0.5) * length / count: 1 m gives 10 points from 0.05 to 0.95. A zero
    // length still keeps one point, so index 0 stays valid.
    const PickCase cases[] = {{0.05f, 1, 0.025f, 0.025f}, {1.0f, 10, 0.05f, 0.95f}, {0.0f, 1, 0.0f, 0.0f}};
    auto document = straightTrack(10.0f);
    TrackSegment* segment = document->spline().getSegment(0);
    for (const auto& c : cases) {
        // The count and spacing follow length alone; the geometry is the 10 m segment's.
        segment->length = c.length;
        ASSERT_EQ(segment->getPickPointCount(), c.count) << c.length;
        EXPECT_NEAR(segment->getPickPoint(0).z, -c.firstAt, 1e-3f) << c.length;
        EXPECT_NEAR(segment->getPickPoint(c.count - 1).z, -c.lastAt, 1e-3f) << c.length;
    }
    EXPECT_STREQ(segment->getClassName(), "TrackSegment");
    EXPECT_EQ(segment->createMemento(), nullptr);
}

TEST(TrackSegment, ADraggedConnectorSlidesToTheNearestSampleAndStopsAtTheLast) {
    auto document = straightTrack(1.0f);
    TrackSegment* segment = document->spline().getSegment(0);
    segment->length = 1.0f;
    // The reciprocal is a field of its own and has to be set along with the length to stay
    // consistent.
    segment->inverseLength = 1.0f;
    auto* connector = new NormalRailSCon(0.0f);
    connector->relativePosition = 0.5f;
    ASSERT_EQ(segment->addRailConnector(connector), 0);

    connector->moveDelta = Vector3(0.0f, 0.0f, -5.0f);  // far beyond the end
    segment->railConnectors.notifyListeners(connector, 0);
    // Samples 0, 0.1, ... accumulated in float: the last one below 1.0 is 0.9 (or 0.99999...).
    float last = 0.0f;
    // Adding 0.1f repeatedly gathers rounding error, so the expected value is built by the same
    // additions and not written as a literal.
    for (float t = 0.0f; t < 1.0f; t += 0.1f) {
        last = t;
    }
    EXPECT_FLOAT_EQ(connector->relativePosition, last);
    EXPECT_NEAR(connector->railNode.position.z, -last, 1e-3f);

    // A non-zero flag is not a drag: nothing moves.
    connector->moveDelta = Vector3(0.0f, 0.0f, 5.0f);
    segment->railConnectors.notifyListeners(connector, 1);
    EXPECT_FLOAT_EQ(connector->relativePosition, last);

    // With flag 0 but no movement, the nearest sample is the one the connector already sits on, so
    // it must not creep.
    connector->moveDelta = Vector3(0.0f, 0.0f, 0.0f);
    segment->railConnectors.notifyListeners(connector, 0);
    EXPECT_FLOAT_EQ(connector->relativePosition, last);
}

TEST(TrackSegment, TrackVariantQueriesReadBitsTwoAndThree) {
    struct VariantCase { int32_t flags; bool first; bool second; };
    // The bits are read together under mask 0x0C: 0 is the first variant, 0x04 the second, 0x08
    // and 0x0C neither. 0xF3 sets the other six bits and still reads as the first.
    const VariantCase cases[] = {{0x00, true, false}, {0x04, false, true}, {0x08, false, false},
                                 {0x0C, false, false}, {0xF3, true, false}};
    TrackSegment segment(nullptr);
    for (const auto& c : cases) {
        segment.flags = c.flags;
        EXPECT_EQ(segment.usesFirstTrackVariant(), c.first) << c.flags;
        EXPECT_EQ(segment.usesSecondTrackVariant(), c.second) << c.flags;
    }
    segment.flags = 0x41;
    segment.setCatwalkFlags(true, false);
    // The true argument sets 0x10, and the bits 0x40 and 0x01 must survive: 0x41 becomes 0x51.
    EXPECT_EQ(segment.flags, 0x51);
}
