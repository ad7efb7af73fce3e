/*
 * Checks the mesh a wheel builds in its constructor and the GL calls its draw makes. The mesh is
 * four rings of vertices, two for the tread and two for the flat sides, joined by one 16-bit index
 * list that holds three strips back to back. Expected counts, offsets and positions are worked out
 * from the side count, radius, width and yaw. Side counts out of range must give a wheel without
 * indices that draws nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/VX3DVertexArray.h"
#include "simulator/geometry/RenderWheel.h"

namespace {

namespace gl = vx3d::gl;

std::vector<int> indicesOf(const RenderWheel& wheel) {
    std::vector<int> out;
    for (int i = 0; i < wheel.indices.getCount(); ++i) {
        out.push_back(wheel.indices[i]);
    }
    return out;
}

TEST(RenderWheel, NSidesGiveFourRingsAndATreadStripWithTwoZigZagSides) {
    for (int n : {3, 5, 12}) {
        RenderWheel wheel(n, 0.3f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
        EXPECT_EQ(wheel.vertexArray->getCount(), 4 * n) << n;
        // The tread takes 2 * (n + 1) indices, since its first pair is repeated to close the loop,
        // and each side takes n. For n = 5 that is 12 + 5 + 5 = 22.
        EXPECT_EQ(wheel.indices.getCount(), 4 * n + 2) << n;
    }
    RenderWheel wheel(5, 0.3f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    // The tread pairs vertex i with i + 5. Vertices 10 to 14 and 15 to 19 form the sides, each
    // filled by a strip that switches between its flanks: first vertex, next, last, then inward.
    EXPECT_EQ(indicesOf(wheel), (std::vector<int>{0, 5, 1, 6, 2, 7, 3, 8, 4, 9, 0, 5,  // tread
                                                  10, 11, 14, 12, 13,                    // front side
                                                  15, 16, 19, 17, 18}));                 // back side
}

TEST(RenderWheel, DrawsTreadAndSidesWithTextureUnitZeroAroundTheBind) {
    gl::RecordingBackend recording;
    RenderWheel wheel(6, 0.3f, 0.1f, 0.2f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f);
    // Calls made while the wheel was built are dropped, so the sequence below starts with the
    // draw.
    recording.clear();
    wheel.draw();
    std::vector<std::string> sequence;
    for (const gl::RecordedCall& call : recording.calls()) {
        const std::string name = call.name;
        if (name == "glClientActiveTextureARB" || name == "glEnableClientState" || name == "glDisableClientState" ||
            name == "glDrawElements") {
            // Text from the first pointer argument on is cut away, because addresses differ from
            // run to run. Calls without a pointer keep their whole text, as find then returns
            // npos.
            sequence.push_back(call.text().substr(0, call.text().find(", @")));
        }
    }
    // Positions and normals on first, whatever ran before; the bind sets unit 0's coordinate
    // pointer in between; the draws read 16-bit indices.
    ASSERT_GE(sequence.size(), 9u);
    EXPECT_EQ(sequence[0], "glEnableClientState(32884)");
    EXPECT_EQ(sequence[1], "glEnableClientState(32885)");
    EXPECT_EQ(sequence[2], "glClientActiveTextureARB(33984)");
    EXPECT_EQ(sequence[3], "glEnableClientState(32888)");
    // The middle of the sequence belongs to the bind and is left open; only the four calls before
    // it and the last five are fixed.
    const std::vector<std::string> tail(sequence.end() - 5, sequence.end());
    // With 6 sides the tread has 2 * (6 + 1) = 14 indices and each side 6. The texture unit is
    // selected again before its coordinate array goes off, so that the right unit is changed.
    EXPECT_EQ(tail, (std::vector<std::string>{"glDrawElements(5, 14, 5123", "glDrawElements(5, 6, 5123",
                                              "glDrawElements(5, 6, 5123", "glClientActiveTextureARB(33984)",
                                              "glDisableClientState(32888)"}));
    const std::vector<gl::RecordedCall> draws = recording.callsNamed("glDrawElements");
    ASSERT_EQ(draws.size(), 3u);
    const auto* base = static_cast<const uint16_t*>(draws[0].pointer(3));
    // The three draws share one index array. The sides start after the tread's 14 indices and then
    // after 14 + 6 = 20, counted in 16-bit elements.
    EXPECT_EQ(static_cast<const uint16_t*>(draws[1].pointer(3)), base + 14);
    EXPECT_EQ(static_cast<const uint16_t*>(draws[2].pointer(3)), base + 20);
}

TEST(RenderWheel, TreadLiesOnTheRadiusAndTheSidesAtHalfTheWidthAlongTheTurnedAxis) {
    const float yaw = 0.5f;
    RenderWheel wheel(8, 0.3f, 0.1f, 0.0f, yaw, 0.0f, 0.0f, 1.0f, 1.0f);
    const auto* positions = static_cast<const float*>(wheel.vertexArray->getPacked(VX3DVertexArray::kPosition));
    const auto* normals = static_cast<const float*>(wheel.vertexArray->getPacked(VX3DVertexArray::kNormal));
    ASSERT_NE(positions, nullptr);
    // The wheel's axis is z turned by the yaw about y.
    const double axis[3] = {std::sin(yaw), 0.0, std::cos(yaw)};
    // 8 sides in four rings make 32 vertices, stored as three packed floats each.
    for (int v = 0; v < 32; ++v) {
        const float* p = positions + 3 * v;
        const double along = p[0] * axis[0] + p[1] * axis[1] + p[2] * axis[2];
        // The division is done on integers before the conversion, so ring is a whole number from 0
        // to 3.
        const double ring = v / 8;
        // Rings 0 and 2 lie on the positive side of the axis and rings 1 and 3 on the negative
        // one, each half of the 0.1 width from the centre.
        EXPECT_NEAR(along, (ring == 0 || ring == 2) ? 0.05 : -0.05, 1e-5) << v;
        // Taking the squared axial part from the squared length leaves the squared distance from
        // the axis, which must be 0.3 * 0.3 = 0.09.
        const double radial2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2] - along * along;
        EXPECT_NEAR(radial2, 0.09, 1e-5) << v;
        if (ring >= 2) {
            const float* n = normals + 3 * v;
            const double facing = n[0] * axis[0] + n[1] * axis[1] + n[2] * axis[2];
            // The absolute value lets the two sides face opposite ways. Only normals parallel to
            // the axis give 1.
            EXPECT_NEAR(std::fabs(facing), 1.0, 1e-5) << "side discs are flat: " << v;
        }
    }
}

TEST(RenderWheel, ASideCountOutsideTheIndexRangeBuildsAnEmptyWheelThatDrawsNothing) {
    gl::RecordingBackend recording;
    // Fewer than three sides enclose no area. 16384 sides would need 4 * 16384 = 65536 vertices,
    // one more than the largest 16-bit number.
    for (int n : {0, 2, -4, 16384}) {
        RenderWheel wheel(n, 0.3f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
        EXPECT_EQ(wheel.indices.getCount(), 0) << n;
        recording.clear();
        wheel.draw();
        EXPECT_EQ(recording.count("glDrawElements"), 0u) << n;
    }
}

} // namespace
