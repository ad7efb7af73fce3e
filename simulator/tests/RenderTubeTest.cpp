/*
 * Builds straight tubes, records the GL calls their draw makes and checks strips, vertices and
 * flags against hand-worked values. The shared helpers run the order a tube needs, which is init,
 * then the rings, then compile, and turn recorded draw calls back into index lists. Index tests
 * read those lists, while cap tests also look up positions and normals in the mesh builder that
 * the tube filled. The remaining tests cover tubes with no rings, no compile or too few sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "simulator/geometry/RenderTube.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;
namespace gl = vx3d::gl;

// A straight tube of unit radius along -z, one ring a metre.
void buildStraightTube(RenderTube& tube, TriMeshCreationObject& builder, int sides, int rings, int flags) {
    tube.init(sides, flags);
    for (int i = 0; i < rings; ++i) {
        // Ring i lies at z = -i, so the first ring faces +z and the last one -z. With flags 0,
        // ring i owns the vertices from i * sides onward.
        tube.addRing(builder, Matrix4::makeTranslation(0.0f, 0.0f, -static_cast<float>(i)), 1.0f);
    }
    tube.compile(builder);
}

VX3DVertexFormat positionsAndNormals() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return format;
}

struct DrawnStrip {
    int count;
    std::vector<int32_t> indices;
};

// Copies the indices of each recorded draw call, in call order. The recording holds only a pointer
// to them, so call this while the tube that was drawn still exists.
std::vector<DrawnStrip> drawnStrips(const gl::RecordingBackend& recording) {
    std::vector<DrawnStrip> strips;
    for (const gl::RecordedCall& call : recording.callsNamed("glDrawElements")) {
        // These must be EXPECT checks, since a fatal ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(call.integer(0), GL_TRIANGLE_STRIP);
        EXPECT_EQ(call.integer(2), GL_UNSIGNED_INT);
        const auto* first = static_cast<const int32_t*>(call.pointer(3));
        const int count = static_cast<int>(call.integer(1));
        // The pointer is read as a plain memory address, with the call's own count as the length.
        strips.push_back({count, std::vector<int32_t>(first, first + count)});
    }
    return strips;
}

struct StripCase {
    int sides;
    int rings;
    int strips;
    int length;
};

TEST(RenderTube, TheBodyIsCutIntoTheFewerLongerStripsAndDrawnWithinTheCallLimit) {
    // Strips run along the tube, one per side with 2 * rings indices, or around it, one per gap
    // between rings with 2 * (sides + 1). 3 sides and 10 rings give 3 strips of 20 rather than 9
    // of 8; 5 sides and 3 rings give 2 of 12 rather than 5 of 6. A single ring has no gap and so
    // no body strip, which leaves its length of 20 unused.
    const StripCase cases[] = {{3, 10, 3, 20}, {5, 3, 2, 12}, {4, 4, 3, 10}, {6, 2, 1, 14}, {3, 1, 0, 20}};
    for (const StripCase& c : cases) {
        gl::RecordingBackend recording;
        RenderTube tube;
        TriMeshCreationObject builder(positionsAndNormals());
        buildStraightTube(tube, builder, c.sides, c.rings, RenderTube::kStartCap | RenderTube::kEndCap);
        // Drops whatever calls the build made, so that only those of draw are counted.
        recording.clear();
        tube.draw();
        const std::vector<DrawnStrip> strips = drawnStrips(recording);
        // The two extra strips are the caps, drawn after the body. This is an ASSERT because the
        // loop below indexes the list.
        ASSERT_EQ(strips.size(), static_cast<size_t>(c.strips + 2)) << c.sides << " x " << c.rings;
        for (int k = 0; k < c.strips; ++k) {
            EXPECT_EQ(strips[static_cast<size_t>(k)].count, c.length) << c.sides << " x " << c.rings;
        }
        EXPECT_LE(static_cast<int>(strips.size()), std::max(c.sides, c.rings - 1) + 2);
        // Caps have vertices of their own, one per side for each of the two. 5 sides and 3 rings
        // make 15 + 10 = 25.
        EXPECT_EQ(tube.vertexArray->getCount(), c.sides * c.rings + 2 * c.sides);
    }
}

TEST(RenderTube, AlongStripsPairTheNextSideWithTheSideAndAroundStripsCloseTheirLoop) {
    gl::RecordingBackend recording;
    RenderTube along;
    TriMeshCreationObject alongBuilder(positionsAndNormals());
    buildStraightTube(along, alongBuilder, 3, 4, 0);
    RenderTube around;
    TriMeshCreationObject aroundBuilder(positionsAndNormals());
    buildStraightTube(around, aroundBuilder, 4, 2, 0);
    recording.clear();
    along.draw();
    around.draw();
    const std::vector<DrawnStrip> strips = drawnStrips(recording);
    // 3 sides and 4 rings tie at three strips either way and are cut along the tube; the second
    // tube adds one strip around. That makes 3 + 1.
    ASSERT_EQ(strips.size(), 4u);
    // A vertex index is ring * 3 + side. Each pair names side 1 and then side 0 of the same ring,
    // and the next pair is one ring, or 3 indices, further on.
    EXPECT_EQ(strips[0].indices, (std::vector<int32_t>{1, 0, 4, 3, 7, 6, 10, 9}));
    // The last side is 2 and its next side wraps to 0, so the pairs start 0, 2 and then 3, 5.
    EXPECT_EQ(strips[2].indices, (std::vector<int32_t>{0, 2, 3, 5, 6, 8, 9, 11}));
    // Each pair joins a vertex of ring 0 to the one 4 places later in ring 1. The first pair, 0
    // and 4, comes again at the end to close the loop.
    EXPECT_EQ(strips[3].indices, (std::vector<int32_t>{0, 4, 1, 5, 2, 6, 3, 7, 0, 4}));
}

TEST(RenderTube, CapsRepeatTheEndRingsInZigZagOrderFacingOutOfTheTube) {
    gl::RecordingBackend recording;
    RenderTube tube;
    TriMeshCreationObject builder(positionsAndNormals());
    buildStraightTube(tube, builder, 5, 3, RenderTube::kStartCap | RenderTube::kEndCap);
    ASSERT_EQ(builder.vertices.size(), 25u);  // 15 ring vertices and 10 cap vertices
    recording.clear();
    tube.draw();
    const std::vector<DrawnStrip> strips = drawnStrips(recording);
    ASSERT_EQ(strips.size(), 4u);
    const DrawnStrip& start = strips[2];
    const DrawnStrip& end = strips[3];
    EXPECT_EQ(start.indices, (std::vector<int32_t>{15, 16, 17, 18, 19}));
    EXPECT_EQ(end.indices, (std::vector<int32_t>{20, 21, 22, 23, 24}));

    // A strip fills the polygon by switching between its two flanks. From vertex 0 it goes to
    // neighbours 1 and 4, then to 2 and 3, giving triangles 0-1-4, 1-4-2 and 4-2-3.
    const int startOrder[] = {0, 1, 4, 2, 3};
    // Each entry is 14 minus the matching start entry, for example 14 - 4 = 10. Running the ring
    // backwards reverses the winding, so this cap faces the other way.
    const int endOrder[] = {14, 13, 10, 12, 11};  // mirrored from the last vertex
    for (int i = 0; i < 5; ++i) {
        const VX3DMesh::Vertex& capVertex = builder.vertices[static_cast<size_t>(15 + i)];
        // Cap vertices share the ring's positions but need normals along the axis, which is why
        // the ring's own vertices cannot serve for both.
        EXPECT_EQ(capVertex.position, builder.vertices[static_cast<size_t>(startOrder[i])].position) << i;
        EXPECT_NEAR(capVertex.normal.z, 1.0f, 1e-6f) << "the start ring faces +z, away from the tube";
        const VX3DMesh::Vertex& endVertex = builder.vertices[static_cast<size_t>(20 + i)];
        EXPECT_EQ(endVertex.position, builder.vertices[static_cast<size_t>(endOrder[i])].position) << i;
        EXPECT_NEAR(endVertex.normal.z, -1.0f, 1e-6f) << "the end ring faces -z, the way the tube runs";
    }
}

TEST(RenderTube, RingsStartAtTheFrameUpSideAndCapsFollowTheFlags) {
    RenderTube tube;
    TriMeshCreationObject builder(positionsAndNormals());
    // The ring mode travels in the same flag word as the caps, so both must be read from it
    // without disturbing each other.
    buildStraightTube(tube, builder, 4, 2, RenderTube::kEndCap | RenderTube::kRingModeTwo);
    EXPECT_EQ(tube.ringMode, 2);
    EXPECT_FALSE(tube.startCap);
    EXPECT_TRUE(tube.endCap);
    EXPECT_TRUE(tube.closedRing);
    EXPECT_EQ(builder.vertices.size(), 12u);  // eight ring vertices, one cap of four
    // With an unturned frame the up side is +y, so vertex 0 of a unit ring lies at y = 1 and its
    // normal points the same way.
    EXPECT_NEAR(builder.vertices[0].position.y, 1.0f, 1e-6f);
    EXPECT_NEAR(builder.vertices[0].normal.y, 1.0f, 1e-6f);
}

TEST(RenderTube, ATubeWithoutRingsOrCompileDrawsNothing) {
    gl::RecordingBackend recording;
    RenderTube empty;
    TriMeshCreationObject builder(positionsAndNormals());
    empty.init(5, RenderTube::kStartCap | RenderTube::kEndCap);
    // Compiling with no rings must be harmless and must leave the tube marked as not compiled,
    // even though caps were asked for.
    empty.compile(builder);
    empty.draw();
    RenderTube uncompiled;
    uncompiled.init(5, RenderTube::kStartCap);
    uncompiled.addRing(builder, Matrix4(), 1.0f);
    uncompiled.draw();
    // The count covers every recorded call since the start of the test, so neither building nor
    // drawing these tubes may touch GL at all.
    EXPECT_EQ(recording.totalCalls(), 0u) << recording.dump();
    EXPECT_FALSE(empty.compiled);
}

TEST(RenderTube, TooFewSidesForACapBuildNoCapAndDrawOnlyValidIndices) {
    gl::RecordingBackend recording;
    RenderTube tube;
    TriMeshCreationObject builder(positionsAndNormals());
    // Two sides make no polygon to close, so both cap flags must be ignored.
    buildStraightTube(tube, builder, 2, 3, RenderTube::kStartCap | RenderTube::kEndCap);
    recording.clear();
    tube.draw();
    for (const DrawnStrip& strip : drawnStrips(recording)) {
        for (int32_t index : strip.indices) {
            // An index at or past the vertex count would make GL read beyond the arrays, so each
            // one drawn is compared with it.
            EXPECT_LT(index, tube.vertexArray->getCount());
        }
    }
    // 2 sides * 3 rings = 6, with nothing added for caps.
    EXPECT_EQ(tube.vertexArray->getCount(), 6);
}

} // namespace
