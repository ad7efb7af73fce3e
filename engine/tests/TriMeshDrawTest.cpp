/*
 * Checks what TriMeshCreationObject sends to OpenGL in immediate mode and what it writes through
 * MeshExporter. The draw tests create a RecordingBackend before drawing and then compare the
 * recorded calls, as full texts where values matter and as names or counts where only the pattern
 * does. The export test writes a small mesh to a temporary file and compares the whole text, so
 * the order of the faces is part of the expectation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/MeshExporter.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TriMeshCreationObject.h"

using vx3d::Vector3;
using Texts = std::vector<std::string>;

namespace {

VX3DVertexFormat fullFormat() {
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    format.mask |= VX3DVertexFormat::kColours;
    return format;
}

// A block starts by sending normal, colour and texture coordinate, and after that only a changed
// attribute is sent. It must go out before its vertex, because glVertex takes the values current
// at that moment. The strip reuses vertices 2 to 4, so its second vertex brings the red colour and
// its third the new texture coordinate.
TEST(TriMeshDraw, SendsAttributesOnlyOnChangeAndAtEachBlockStartInAFixedOrder) {
    vx3d::gl::RecordingBackend recording;
    TriMeshCreationObject b(fullFormat());
    b.setNormal(Vector3(0, 0, 1));
    b.setTexCoord(0.5f, 0.5f);
    b.addTriangle(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));
    b.setColour(255, 0, 0, 255);
    b.addVertex(2, 0, 0);
    b.setTexCoord(1, 0);
    b.addVertex(3, 0, 0);
    b.addTriangleStrip(3);
    b.draw();
    EXPECT_EQ(recording.texts(),
              (Texts{"glBegin(4)", "glNormal3fv({0, 0, 1})", "glColor4ubv({0, 0, 0, 255})", "glTexCoord2fv({0.5, 0.5})",
                     "glVertex3fv({0, 0, 0})", "glVertex3fv({1, 0, 0})", "glVertex3fv({0, 1, 0})", "glEnd()",
                     "glBegin(5)", "glNormal3fv({0, 0, 1})", "glColor4ubv({0, 0, 0, 255})",
                     "glTexCoord2fv({0.5, 0.5})", "glVertex3fv({0, 1, 0})", "glColor4ubv({255, 0, 0, 255})",
                     "glVertex3fv({2, 0, 0})", "glTexCoord2fv({1, 0})", "glVertex3fv({3, 0, 0})", "glEnd()"}))
        << recording.dump();

    // draw takes only the current face list; drawQuads every one of the chain.
    recording.clear();
    // The new list is empty and current, so draw has nothing to send, although the first list
    // still holds a triangle and a strip.
    b.newFaceList();
    b.draw();
    EXPECT_TRUE(recording.texts().empty());
    b.addQuad(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0));
    b.drawQuads();
    EXPECT_EQ(recording.names(),
              (Texts{"glBegin", "glNormal3fv", "glColor4ubv", "glTexCoord2fv", "glVertex3fv", "glVertex3fv",
                     "glVertex3fv", "glEnd", "glBegin", "glNormal3fv", "glColor4ubv", "glTexCoord2fv", "glVertex3fv",
                     "glColor4ubv", "glVertex3fv", "glTexCoord2fv", "glVertex3fv", "glEnd", "glBegin", "glNormal3fv",
                     "glColor4ubv", "glTexCoord2fv", "glVertex3fv", "glVertex3fv", "glVertex3fv", "glVertex3fv",
                     "glEnd"}))
        << recording.dump();
}

// The block sizes are multiples of the primitive size, so no face is cut in two: 4000 is 1000
// quads, and 3996 is 1332 triangles, while 4000 would not divide by 3. The input exceeds each
// limit by one primitive, giving blocks of 4000 + 4 and 3996 + 3 indices.
TEST(TriMeshDraw, CutsQuadBlocksEvery4000IndicesAndTriangleBlocksEvery3996) {
    vx3d::gl::RecordingBackend recording;
    TriMeshCreationObject b(fullFormat());
    b.currentFaces().begin(TriMeshFaceList::kQuads);
    for (int i = 0; i < 4004; ++i) b.addVertex(static_cast<float>(i), 0, 0);
    b.currentFaces().end();
    b.currentFaces().begin(TriMeshFaceList::kTriangles);
    for (int i = 0; i < 3999; ++i) b.addVertex(static_cast<float>(i), 1, 0);
    b.currentFaces().end();
    b.draw();
    const auto begins = recording.callsNamed("glBegin");
    ASSERT_EQ(begins.size(), 4u);
    EXPECT_EQ(begins[0].integer(0), GL_QUADS);
    EXPECT_EQ(begins[1].integer(0), GL_QUADS);
    EXPECT_EQ(begins[2].integer(0), GL_TRIANGLES);
    EXPECT_EQ(recording.count("glEnd"), 4u);
    EXPECT_EQ(recording.count("glVertex3fv"), 4004u + 3999u);
    EXPECT_EQ(recording.count("glNormal3fv"), 4u);  // one per block start: the normal never changes
    EXPECT_EQ(recording.count("glTexCoord2fv"), 4u);
    const auto texts = recording.texts();
    size_t secondBegin = 0;
    // The search starts after the first call and finds the second quad block. Two entries before
    // it, ahead of the glEnd, must be the 4000th vertex, which has x = 3999.
    for (size_t i = 1; i < texts.size(); ++i)
        if (texts[i] == "glBegin(7)") secondBegin = i;
    ASSERT_GT(secondBegin, 0u);
    EXPECT_EQ(std::count(texts.begin(), texts.begin() + static_cast<long>(secondBegin), "glEnd()"), 1);
    EXPECT_EQ(texts[secondBegin - 2], "glVertex3fv({3999, 0, 0})");
}

TEST(TriMeshDraw, OnAnAtiCardSendsTheTextureCoordinateWithEveryVertex) {
    vx3d::gl::RecordingBackend recording;
    // The capabilities are global, so they are saved and put back right after the draw, before the
    // checks, to keep the setting out of other tests.
    const vx3d::RendererCapabilities saved = vx3d::getRendererCapabilities();
    vx3d::rendererCapabilities().isAtiCard = true;
    TriMeshCreationObject b(fullFormat());
    b.addQuad(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0));
    b.draw();
    vx3d::setRendererCapabilities(saved);
    EXPECT_EQ(recording.count("glTexCoord2fv"), 4u);
    EXPECT_EQ(recording.count("glNormal3fv"), 1u);
}

TEST(TriMeshExport, WritesPointsAndTheCurrentFacesAsText) {
    // The random seed and the address of a local variable make the name differ between runs, so
    // that parallel runs are unlikely to share a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("trimesh-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + std::to_string(reinterpret_cast<uintptr_t>(&path)) + ".txt"))
                                 .string();
    {
        TriMeshCreationObject b;
        b.addQuad(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1.5f, 0));
        b.addVertex(2, 0, 0);
        b.currentFaces().addTriangle(0, 2, 4);
        b.currentFaces().begin(TriMeshFaceList::kTriangleStrip);
        for (uint32_t i : {0u, 1u, 2u, 3u}) b.currentFaces().addIndex(i);
        b.currentFaces().end();
        b.currentFaces().begin(TriMeshFaceList::kTriangleFan);
        for (uint32_t i : {4u, 0u, 1u}) b.currentFaces().addIndex(i);
        b.currentFaces().end();
        MeshExporter exporter(path);
        ASSERT_TRUE(exporter.isOpen());
        // The exporter goes out of scope after this call and before the file is read and removed.
        b.exportText(exporter);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    // The six faces are two from the quad, one triangle, one from the fan and two from the strip,
    // in that order. The strip 0, 1, 2, 3 gives 0 1 2 and 1 3 2, where the swap keeps the winding.
    EXPECT_EQ(text.str(),
              "<OBJ>\nNUMPOINTS\n5\nPOINTS\n0 0 0\n1 0 0\n1 1 0\n0 1.5 0\n2 0 0\n"
              "NUMFACES\n6\nFACES\n0 1 2 0\n0 2 3 0\n0 2 4 0\n4 0 1 0\n0 1 2 0\n1 3 2 0\n</OBJ>\n");

    MeshExporter missing("/nonexistent-directory/out.txt");
    EXPECT_FALSE(missing.isOpen());
    TriMeshCreationObject().exportText(missing);  // writes nothing, does not crash
}

} // namespace
