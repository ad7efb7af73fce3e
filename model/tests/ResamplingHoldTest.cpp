#include <gtest/gtest.h>

#include "model/tests/SplineFixture.h"
#include "model/track/ResamplingHold.h"

namespace {

struct HeldRange {
    const char* name;
    int first;  // vertex
    int count;  // vertices edited from first, wrapping round the ring
};

// Three passes over the vertices, each moving a handle, the position and the other handle, as
// a smoothing pass does; every step depends on the points the steps before left.
void editRange(SplineFixture& spline, int segments, const HeldRange& range) {
    for (int pass = 0; pass < 3; ++pass) {
        for (int k = 0; k < range.count; ++k) {
            BezrVertex& vertex = *spline.vertex((range.first + k) % segments);
            const float lift = 0.3f * static_cast<float>(pass + 1);
            vertex.setControlPoint2(SplineFixture::offset(vertex.getControlPoint2(), {0.2f, lift, -0.1f}, 1.0f));
            vertex.setPosition(SplineFixture::offset(vertex.getPosition(), {0.0f, lift, 0.5f}, 1.0f));
            vertex.setControlPoint1(SplineFixture::offset(vertex.getControlPoint1(), {-0.3f, 0.0f, 0.2f}, 1.0f));
            vertex.setRoll(vertex.getRoll() + 0.05);
        }
    }
}

} // namespace

// The winding ring has relative rolls, so a segment's frames follow its predecessor's: held
// segments must still end as re-sampling after every point leaves them, including the
// segments beyond the range that a relative roll carries the change into.
TEST(ResamplingHold, HeldSegmentsEndWithTheNodesOfResamplingAfterEveryPoint) {
    constexpr int kSegments = 40;
    const HeldRange ranges[] = {
        {"inside the ring", 5, 9},
        {"across the closing point", 36, 8},
        {"every vertex", 0, kSegments},
        {"one vertex before a relative roll", 1, 1},
    };
    for (const HeldRange& range : ranges) {
        SplineFixture reference;
        SplineFixture held;
        buildWinding(reference, kSegments);
        buildWinding(held, kSegments);
        editRange(reference, kSegments, range);
        {
            ResamplingHold hold;
            for (int k = 0; k < range.count; ++k) {
                hold.holdAround(*held.vertex((range.first + k) % kSegments));
            }
            editRange(held, kSegments, range);
            EXPECT_TRUE(held.segment(range.first)->isResamplingHeld()) << range.name;
        }
        for (int i = 0; i < kSegments; ++i) {
            EXPECT_FALSE(held.segment(i)->isResamplingHeld()) << range.name << " segment " << i;
            expectSameNodes(*reference.segment(i), *held.segment(i), i);
        }
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << range.name;
            return;
        }
    }
}
