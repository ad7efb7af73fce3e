/*
 * Checks small helpers that share no state: colour packing, relative paths, files over copied
 * memory, triangle normals and simple GL drawing. The first four are compared by their results.
 * The drawing helpers run against a RecordingBackend, which must exist before they are called; its
 * calls are then read back by name and argument. Clearing the recording separates one drawing step
 * from the next, so the counts belong to a single step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/OpenMemCopiedFile.h"
#include "engine/math/TriangleNormal.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/FrontBackMaterial.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/util/ColourPacking.h"

namespace vx3d {
namespace {

TEST(ColourPacking, LowestByteIsRedAndAlphaIsOpaque) {
    uint8_t rgba[4] = {};
    // Byte 0x11 comes out first as red and 0x33 third as blue. The top byte 0xAA is dropped: alpha
    // is set to 0xFF whatever the input holds.
    rgbToRGBA(0xAA332211u, rgba);
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), (std::vector<int>{0x11, 0x22, 0x33, 0xFF}));
    EXPECT_EQ(maskRGB(0xAA332211u), 0x332211u);
}

TEST(MakeRelativePath, WalksUpFromTheBaseToTheTarget) {
    struct Case {
        const char* base;
        const char* target;
        bool ok;
        const char* relative;
    };
    // The base counts as a folder, and each of its folders below the common part costs one step
    // up: from \a\b\c to \a\x.txt both b and c remain, which gives two. Either slash is accepted
    // on input, but the result is joined with backslashes. Both paths must begin with a slash, or
    // the call fails.
    const Case cases[] = {
        {"/a/b", "/a/c/d.txt", true, "..\\c\\d.txt"},
        {"/a", "/a/x.txt", true, "x.txt"},
        {"/a/", "/a/x.txt", true, "x.txt"},
        {"\\a\\b\\c", "\\a\\x.txt", true, "..\\..\\x.txt"},
        {"/a/b", "/a/b", true, ""},
        {"/ab", "/a/x.txt", true, "..\\a\\x.txt"},         // a shared prefix is not a shared folder
        {"/a/B", "/a/b/x.txt", true, "..\\b\\x.txt"},      // names differing by case are two folders
        {"a/b", "/a/x.txt", false, nullptr},
        {"/a/b", "x.txt", false, nullptr},
        {"C:\\a", "C:\\a\\x.txt", false, nullptr},         // no drive letters on this platform
    };
    for (const Case& c : cases) {
        // The marker text shows that a failed call leaves the output alone.
        std::string out = "untouched";
        EXPECT_EQ(system::makeRelativePath(c.base, c.target, out), c.ok) << c.base << " " << c.target;
        EXPECT_EQ(out, c.ok ? c.relative : "untouched") << c.base << " " << c.target;
    }
}

TEST(OpenMemCopiedFile, ReadsACopyOfTheCallersBlock) {
    char bytes[] = "track";
    auto file = openMemCopiedFile(bytes, 5);
    // Overwriting the caller's block after the file was made shows that the file owns a copy. If
    // it had kept the pointer, it would read five x characters.
    std::memset(bytes, 'x', 5);
    ASSERT_TRUE(file->openRead());
    char read[6] = {};
    EXPECT_EQ(file->read(read, 1, 5), 5u);
    EXPECT_STREQ(read, "track");
    EXPECT_STREQ(file->getName(), "");
    EXPECT_STREQ(file->getPath(), "");
}

TEST(TriangleNormal, CounterClockwiseFacesTheViewerAndDegenerateIsZero) {
    Vector3 n;
    // The edges (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), which is scaled to
    // length one.
    computeTriangleNormal(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 3, 0), n);
    EXPECT_EQ(n, Vector3(0, 0, 1));
    // All three points lie on one line, so the cross product has no length to divide by, and the
    // result is zero rather than NaN.
    computeTriangleNormal(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2), n);
    EXPECT_EQ(n, Vector3(0, 0, 0));
}

TEST(FrontBackMaterial, PresetsSetBothFacesAndTheBoxFacesOutward) {
    gl::RecordingBackend recording;
    setMaterialPresetB();
    const auto materials = recording.callsNamed("glMaterialfv");
    ASSERT_EQ(materials.size(), 4u);
    for (const auto& call : materials) {
        EXPECT_EQ(call.integer(0), GL_FRONT_AND_BACK);
    }
    // The float literals widen to the same doubles as the recorded float arguments. Plain double
    // literals such as 0.3 would not compare equal.
    EXPECT_EQ(materials[0].values(2), (std::vector<double>{0.3f, 0.7f, 0.0f, 1.0f}));
    EXPECT_EQ(materials[3].integer(1), GL_AMBIENT);
    EXPECT_EQ(materials[3].values(2), (std::vector<double>{0.06f, 0.14f, 0.0f, 1.0f}));

    recording.clear();
    // The first three arguments are the size and the last three the centre. Six faces with one
    // normal and four corners each make 6 normals and 24 vertices.
    drawBox(1, 2, 3, 10, 0, 0);
    const auto normals = recording.callsNamed("glNormal3fv");
    const auto vertices = recording.callsNamed("glVertex3fv");
    ASSERT_EQ(normals.size(), 6u);
    ASSERT_EQ(vertices.size(), 24u);
    for (size_t face = 0; face < 6; ++face) {
        const auto& n = normals[face].values(0);
        const auto& a = vertices[face * 4].values(0);
        const auto& b = vertices[face * 4 + 1].values(0);
        const auto& c = vertices[face * 4 + 2].values(0);
        // Winding and centre offset agree with the stated normal.
        const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                 e1[0] * e2[1] - e1[1] * e2[0]};
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise. A positive product with the stated normal means that both agree.
        EXPECT_GT(cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2], 0.0) << face;
        // The centre is at x 10, so 10 is taken off to measure the corner from the centre. A
        // positive product means the normal points away from the box.
        EXPECT_GT((a[0] - 10) * n[0] + a[1] * n[1] + a[2] * n[2], 0.0) << face;
    }
}

TEST(RenderObjectDebugDraw, NormalsInBatchesOfTwoThousandThroughTheChildren) {
    gl::RecordingBackend recording;
    auto* object = new VX3DRenderObject(false);
    // One record more than a batch holds, so the last one needs a glBegin of its own.
    object->vertexRecords.resize(2001);
    object->vertexRecords[0].position = Vector3(1, 2, 3);
    object->vertexRecords[0].normal = Vector3(0, 1, 0);
    auto* child = new VX3DRenderObject(true);
    child->vertexRecords.resize(3);
    object->children.push_back(child);
    object->drawNormals();
    EXPECT_EQ(recording.count("glBegin"), 3u);  // 2000 + 1, then the child's 3
    // Each record costs six vertices, so 2004 records make 12024.
    EXPECT_EQ(recording.count("glVertex3f"), (2001u + 3u) * 6u);
    const auto vertices = recording.callsNamed("glVertex3f");
    // The first line starts at the position, y 2, and ends at position plus normal, y 3.
    EXPECT_EQ(vertices[0].real(1), 2.0);
    EXPECT_EQ(vertices[1].real(1), 3.0);  // the tip, one normal up

    recording.clear();
    object->boundingBox[0] = Vector3(-1, -1, -1);
    object->boundingBox[1] = Vector3(1, 2, 3);
    object->drawBoundingBox();
    EXPECT_EQ(recording.count("glVertex3f"), 24u);  // 12 edges
    object->release();
}

} // namespace
} // namespace vx3d
