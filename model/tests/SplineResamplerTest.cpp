#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

namespace {

uint64_t mixBits(uint64_t hash, const void* value, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(value);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;  // FNV-1a
    }
    return hash;
}

uint64_t hashNodes(const SplineFixture& spline, int segments) {
    uint64_t hash = 14695981039346656037ull;
    for (int s = 0; s < segments; ++s) {
        const BezrSegment& segment = *spline.segment(s);
        hash = mixBits(hash, &segment.length, sizeof segment.length);
        hash = mixBits(hash, &segment.endRoll, sizeof segment.endRoll);
        for (const SplineNode& node : segment.nodes) {
            const float values[5] = {node.pitch, node.yaw, node.roll, node.slope, node.distance};
            hash = mixBits(hash, values, sizeof values);
            hash = mixBits(hash, node.frame.m, sizeof node.frame.m);
        }
    }
    return hash;
}

} // namespace

// Every node of a sampled spline (frames, turns, slopes, distances and blended rolls) is
// exactly, bit for bit, what the sampling gave when these hashes were recorded: the sampling
// may get faster, but tracks must ride as they always did. The second spline climbs straight
// up and back down, where a node's direction has no horizontal part.
TEST(SplineResampler, SampledNodesAreBitForBitTheRecordedOnes) {
    SplineFixture winding;
    buildWinding(winding, 300);
    resampleSpline(winding.ring, 1);
    winding.blendAllRolls();
    EXPECT_EQ(hashNodes(winding, 300), 0x33b99710ab0f6670ull);

    SplineFixture climb;
    const vx3d::Vector3 up(0.0f, 1.0f, 0.0f);
    const vx3d::Vector3 down(0.0f, -1.0f, 0.0f);
    climb.addAlong(vx3d::Vector3(0.0f, 10.0f, 0.0f), vx3d::Vector3(0.0f, 0.0f, -1.0f), 3.0f);
    climb.addAlong(vx3d::Vector3(0.0f, 20.0f, -5.0f), up, 3.0f, 0.4);
    climb.addAlong(vx3d::Vector3(0.0f, 40.0f, -5.0f), up, 3.0f);
    climb.addAlong(vx3d::Vector3(0.0f, 40.0f, -15.0f), down, 3.0f);
    climb.addAlong(vx3d::Vector3(0.0f, 10.0f, -20.0f), vx3d::Vector3(0.0f, 0.0f, 1.0f), 3.0f, -0.2);
    climb.ring.insert(new BezrSegment, climb.ring.getCount());
    climb.ring.closeRing();
    resampleSpline(climb.ring, 1);
    climb.blendAllRolls();
    EXPECT_EQ(hashNodes(climb, 5), 0x6417ca98afc2f32full);
}
