#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/track/SplineResampler.h"
#include "model/tests/SplineFixture.h"

TEST(SplineResampler, SideBySideSamplingGivesTheNodesOfUpdatingEachSegmentInTurn) {
    SplineFixture reference;
    SplineFixture sampled;
    buildWinding(reference, 300);
    buildWinding(sampled, 300);
    for (int i = 0; i < 300; ++i) {
        reference.segment(i)->update();
    }
    for (int i = 0; i < 300; ++i) {
        sampled.segment(i)->nodes.assign(sampled.segment(i)->nodes.size(), SplineNode{});
    }
    for (const int threads : {1, 4}) {
        resampleSpline(sampled.ring, threads);
        for (int i = 0; i < 300; ++i) {
            expectSameNodes(*reference.segment(i), *sampled.segment(i), i);
        }
    }
}

// Each node's turn angles are the atan2 of the curve direction seen from the node before,
// to the float's precision: the short series the sampling takes for small turns must give
// the angles atan2 gives.
TEST(SplineResampler, NodeTurnsAreTheAnglesOfTheDirectionSeenFromTheNodeBefore) {
    SplineFixture spline;
    buildWinding(spline, 60);
    resampleSpline(spline.ring, 1);
    int checked = 0;
    for (int s = 0; s < 60; ++s) {
        const BezrSegment& segment = *spline.segment(s);
        for (int i = 1; i + 1 < segment.getNodeCount(); ++i) {
            const vx3d::Matrix4& last = segment.nodes[static_cast<size_t>(i - 1)].frame;
            const vx3d::Matrix4& after = segment.nodes[static_cast<size_t>(i + 1)].frame;
            const double dx = static_cast<double>(after[12]) - last[12];
            const double dy = static_cast<double>(after[13]) - last[13];
            const double dz = static_cast<double>(after[14]) - last[14];
            const double lx = last[0] * dx + last[1] * dy + last[2] * dz;
            const double ly = last[4] * dx + last[5] * dy + last[6] * dz;
            const double lz = last[8] * dx + last[9] * dy + last[10] * dz;
            const float yaw = static_cast<float>(std::atan2(-lx, -lz));
            const float pitch = static_cast<float>(std::atan2(ly, std::sqrt(lx * lx + lz * lz)));
            const SplineNode& node = segment.nodes[static_cast<size_t>(i)];
            ASSERT_NEAR(node.yaw, yaw, 1e-7f * std::fabs(yaw) + 1e-12f) << s << " node " << i;
            ASSERT_NEAR(node.pitch, pitch, 1e-7f * std::fabs(pitch) + 1e-12f) << s << " node " << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}
