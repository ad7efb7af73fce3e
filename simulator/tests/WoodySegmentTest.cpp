/*
 * Builds wooden track pieces on a straight analytic track and checks their rails, their ties and
 * the way they are drawn. Most tests record GL calls in a backend, then read the rail strips from
 * the piece and the tie geometry from its compiled display lists or from placeTie. The last
 * fixture renders a textured piece in a real GL context and reads pixels back. Light is baked into
 * the vertex colours during construction, so lights must be set before a piece is made. Pieces are
 * given back through release().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/FileSystemManager.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/tests/support/TrackDrawRecording.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderWoodySegment.h"
#include "simulator/track/WoodySegmentBrackets.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;
namespace gl = vx3d::gl;

constexpr uint32_t kWhite = 0xFFFFFF;

// The caller owns the returned piece and must call release() on it, either directly or through a
// PieceHolder. The document has to outlive the piece, which is built from a pointer to it.
RenderWoodySegment* woodyPiece(TrackDocument& document, double start, double end, uint32_t flags = 0,
                               double ringStep = 0.5) {
    return new RenderWoodySegment(&document, ringStep, start, end, kWhite, kWhite, kWhite, flags);
}

// Releases the piece at the end of the scope, also when an ASSERT leaves the test early. Declare
// it after the document and the recording backend, so that the release runs while both still
// exist.
struct PieceHolder {
    explicit PieceHolder(RenderWoodySegment* piece) : piece(piece) {}
    ~PieceHolder() { piece->release(); }
    RenderWoodySegment* operator->() const { return piece; }
    RenderWoodySegment* piece;
};

// Ties compiled into a display list: each tie's top quad starts with the corner (-1.2, -0.245,
// 0.05) of its box, so the first of every 10 + (end faces) vertices.
size_t listVertexCount(const gl::RecordingBackend& recording, uint32_t list) {
    // A list that was never compiled and one that holds no vertices both count as 0, so a zero
    // here does not tell the two apart.
    const auto lists = track_draw::listVertices(recording);
    const auto found = lists.find(list);
    return found == lists.end() ? 0 : found->second.size();
}

// The colour of the first ring's top face (face 3 of the left rail, 1 of the right one).
uint32_t topColour(const WoodyRailStrip& strip) {
    // Colours are packed four bytes to a vertex and face f starts at vertex 2f of its ring. The
    // right rail's face 1 is therefore vertex 2 at byte 8, and the left rail's face 3 is vertex 6
    // at byte 24.
    const auto* colours = static_cast<const uint8_t*>(strip.vertexArray->getPacked(VX3DVertexArray::kColour));
    uint32_t c = 0;
    std::memcpy(&c, colours + 4 * (strip.side ? 2 : 6), 4);
    return c;
}

// The ride's lights as a test's: a white sun and a dim tunnel light, both from straight above.
void lightFromAbove() {
    // The two lights differ only in brightness, 1.0 against 0.3, so a difference in baked colour
    // can come only from which light was used. The fourth position component of 0 makes them
    // directional in OpenGL. Both callers construct a RideLightsFixture before calling this.
    const float sun[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float tunnel[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const float above[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    for (VX3DLight* light : {sunLight, tunnelLight}) {
        std::copy(above, above + 4, light->position);
        std::copy(light == sunLight ? sun : tunnel, (light == sunLight ? sun : tunnel) + 4, light->diffuse);
    }
    useSunLight(false);
}

TEST(WoodySegment, RailRingStepsAndTextureRepeats) {
    gl::RecordingBackend recording;
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    PieceHolder piece(woodyPiece(document, 2.0, 14.0));
    // 12 m at ring step 0.5: 21 steps of 0.5714 (raised to 0.56), 6 of 2.0, 3 of 4.0 (3.25
    // asked), 2 of 6.0; n steps give n + 1 rings.
    const int expectedRings[4] = {22, 7, 4, 3};
    // Sets count from 1 and the strips lie in left and right pairs, so set 3's right rail is
    // strips[2 * 2 + 1] = strips[5].
    for (int set = 1; set <= 4; ++set) {
        for (int side = 0; side < 2; ++side) {
            const WoodyRailStrip& strip = *piece->strips[2 * (set - 1) + side];
            EXPECT_EQ(strip.side, side == 1);
            EXPECT_EQ(strip.ringCount, expectedRings[set - 1]) << "set " << set;
            // A ring has six faces with two vertices of their own each, which makes 12. The index
            // list visits every vertex once, face by face, so it has the same length: 264 for 22
            // rings.
            EXPECT_EQ(strip.vertexArray->getCount(), 12 * strip.ringCount);
            EXPECT_EQ(strip.indices.size(), static_cast<size_t>(12 * strip.ringCount));
            // The rings run from the piece's start to its end, the right rail at +x.
            const Vector3 first = strip.vertexArray->getPosition(0);
            const Vector3 last = strip.vertexArray->getPosition(12 * strip.ringCount - 1);
            EXPECT_NEAR(first.z, -2.0f, 1e-3f);
            EXPECT_NEAR(last.z, -14.0f, 1e-3f);
            EXPECT_EQ(first.x > 0.0f, side == 1);
        }
    }
    // Face f of the index list is one strip of 2 x rings indices: ring g's two vertices of f.
    const WoodyRailStrip& near = *piece->strips[0];
    EXPECT_EQ(near.indices[0], 0);
    EXPECT_EQ(near.indices[1], 1);
    // The strip goes on with the same face in the next ring, whose vertices start 12 further on.
    EXPECT_EQ(near.indices[2], 12);
    EXPECT_EQ(near.indices[2 * 22], 2);  // face 1 starts after face 0's 44 indices
    EXPECT_GE(near.indexCapacity, static_cast<int>(near.indices.size()));

    // Whole repeats over the piece, about 1.7 a metre; 10 m x the float 1.7 gives 18, not 17.
    EXPECT_FLOAT_EQ(woodyRailTextureV(12.0, 12.0), 21.0f);
    // The repeats over the whole piece are rounded up: 12 m x 1.7 = 20.4 gives 21. The float
    // nearest to 1.7 lies slightly above it, so 10 m comes out just over 17 and rounds up to 18.
    EXPECT_FLOAT_EQ(woodyRailTextureV(10.0, 10.0), 18.0f);
    // Half a metre asks for 0.85 repeats and gets one; a quarter metre along is half of the piece,
    // hence V = 0.5.
    EXPECT_FLOAT_EQ(woodyRailTextureV(0.25, 0.5), 0.5f);  // at least one repeat
    EXPECT_FLOAT_EQ(woodyRailTextureV(0.0, 1e-9), 0.0f);
}

TEST(WoodySegment, ShortPiecesAndStationsGetTheirFallbacks) {
    gl::RecordingBackend recording;
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    {
        // Under 0.56 m: one step, two rings; no tie fits between the two margins.
        PieceHolder piece(woodyPiece(document, 1.0, 1.5));
        for (const auto& strip : piece->strips) {
            EXPECT_EQ(strip->ringCount, 2);
        }
        for (uint32_t list : piece->tieLists) {
            EXPECT_EQ(listVertexCount(recording, list), 0u);
        }
    }
    {
        // Longer than the smallest ring step, yet at this length the nearest list still holds no
        // tie.
        PieceHolder piece(woodyPiece(document, 1.0, 1.0 + 0.6096));
        EXPECT_EQ(listVertexCount(recording, piece->tieLists[0]), 0u);
    }
    {
        // A station piece has no tie lists at all: the names stay 0, which GL never hands out for
        // a list. Its rails are built as on an ordinary piece of 12 m.
        PieceHolder piece(woodyPiece(document, 1.0, 13.0, piece_flags::kStation));
        for (uint32_t list : piece->tieLists) {
            EXPECT_EQ(list, 0u);
        }
        EXPECT_EQ(piece->strips[0]->ringCount, 22);
    }
    {
        // Lengths that are not finite build no rails and never hang.
        PieceHolder piece(woodyPiece(document, 1.0, std::nan("")));
        // The strip object exists even then, so code that walks the strips can rely on the pointer
        // and must look at ringCount.
        EXPECT_EQ(piece->strips[0]->ringCount, 0);
    }
}

TEST(WoodySegment, TieListsCarryEndFacesNearAndEverySecondTieFar) {
    gl::RecordingBackend recording;
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    PieceHolder piece(woodyPiece(document, 2.0, 14.0));
    // Ten vertices of quads a tie, plus two end faces of six at levels 1 and 2.
    const size_t near = listVertexCount(recording, piece->tieLists[0]);
    const size_t middle = listVertexCount(recording, piece->tieLists[1]);
    const size_t far = listVertexCount(recording, piece->tieLists[2]);
    // Without this check the comparisons below would also pass for a piece with no ties, as 0 is a
    // multiple of 22.
    ASSERT_GT(near, 0u);
    // Only the first list has end faces, 10 + 2 x 6 = 22 vertices a tie. The second list holds the
    // same ties at 10 vertices each.
    EXPECT_EQ(near % 22, 0u);
    const size_t ties = near / 22;
    EXPECT_EQ(middle, ties * 10);
    // The integer division drops the odd tie: of five ties at indices 0 to 4 only 1 and 3 are
    // kept, and 5 / 2 = 2.
    EXPECT_EQ(far, (ties / 2) * 10);  // indices 1, 3, 5 ... of each run

    // The quad strip: top, back, bottom and front, each flat shaded by its last vertex.
    TriMeshCreationObject builder(piece->strips[0]->vertexArray->getFormat());
    Matrix4 frame;
    // The default frame leaves the box where it is, so the corners below are the tie's own: 2.4
    // wide, 0.12 thick and 0.1 along the track. Four quads in one strip need 2 x 4 + 2 = 10
    // vertices, and the last pair repeats the first to close the loop.
    piece->placeTie(builder, frame, 3, 1, 2, 0.0, 12.0, 0);
    ASSERT_EQ(builder.vertices.size(), 10u);
    const Vector3 expected[10] = {{-1.2f, -0.245f, 0.05f}, {1.2f, -0.245f, 0.05f},  {-1.2f, -0.245f, -0.05f},
                                  {1.2f, -0.245f, -0.05f}, {-1.2f, -0.365f, -0.05f}, {1.2f, -0.365f, -0.05f},
                                  {-1.2f, -0.365f, 0.05f}, {1.2f, -0.365f, 0.05f},  {-1.2f, -0.245f, 0.05f},
                                  {1.2f, -0.245f, 0.05f}};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(builder.vertices[i].position.x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(builder.vertices[i].position.y, expected[i].y, 1e-6f) << i;
        EXPECT_NEAR(builder.vertices[i].position.z, expected[i].z, 1e-6f) << i;
    }
    // The texture runs five times across the tie's width, and the top face takes half a repeat in
    // the other direction.
    EXPECT_FLOAT_EQ(builder.vertices[1].texCoord[0], 5.0f);
    EXPECT_FLOAT_EQ(builder.vertices[3].texCoord[1], 0.5f);
    TriMeshCreationObject skipped(piece->strips[0]->vertexArray->getFormat());
    // Index 4 is even and the far list keeps odd indices only, so placeTie must add nothing to the
    // builder.
    piece->placeTie(skipped, frame, 4, 2, 3, 0.0, 12.0, 0);
    EXPECT_TRUE(skipped.vertices.empty());
}

// Builds a track frame from a heading and two more rotations. The meaning of the two angles
// follows bankFirst: bank then slope when it is true, slope then bank when it is false.
Matrix4 headingBankSlope(float heading, float first, float second, bool bankFirst) {
    Matrix4 m;
    m.rotateY(heading);
    if (bankFirst) {
        m.rotateZ(first);
        m.rotateX(second);
    } else {
        m.rotateX(first);
        m.rotateZ(second);
    }
    // The origin is written after the rotations, with a different value on each axis, so that a
    // lost or swapped coordinate shows up in the comparison.
    m.m[12] = 3.0f;
    m.m[13] = 4.0f;
    m.m[14] = 5.0f;
    return m;
}

// Compares all sixteen elements, so the origin has to match as well as the axes.
bool near(const Matrix4& a, const Matrix4& b, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

TEST(WoodySegment, TiesAreRebuiltLevelUnlessTheTrackIsSteepOrStronglyBanked) {
    const float pi = 3.14159265f;
    // The cases sit on both sides of the limits: 59 and 61 degrees of climb, and a bank 0.001
    // above 5 pi / 11, about 81.8 degrees. When kept is true, reproduced is not read.
    struct Case {
        const char* name;
        Matrix4 frame;
        bool kept;        // the raw frame comes back unchanged
        bool reproduced;  // the rebuilt frame equals the raw one
    };
    // A climb turned after its bank is not the heading-bank-slope order the tie is rebuilt in.
    const Case cases[] = {
        {"level and banked", headingBankSlope(0.7f, 0.4f, 0.0f, true), false, true},
        {"climbing, no bank", headingBankSlope(-2.0f, 0.0f, 0.5f, true), false, true},
        {"climb of 59 degrees with a roll", headingBankSlope(0.3f, 59.0f * pi / 180.0f, 0.3f, false), false, false},
        {"climb of 61 degrees with a roll", headingBankSlope(0.3f, 61.0f * pi / 180.0f, 0.3f, false), true, false},
        {"bank of 5 pi / 11", headingBankSlope(1.0f, 5.0f * pi / 11.0f + 0.001f, 0.0f, true), true, false},
        {"inverted", headingBankSlope(1.0f, pi, 0.0f, true), true, false},
    };
    for (const Case& c : cases) {
        const Matrix4 tie = RenderWoodySegment::tieFrame(c.frame);
        if (c.kept) {
            // Compared exactly, not within a tolerance: a kept frame must come back as it went in,
            // without passing through angles.
            EXPECT_EQ(tie, c.frame) << c.name;
            continue;
        }
        EXPECT_EQ(near(tie, c.frame, 1e-5f), c.reproduced) << c.name;
        // Even where the axes change, the tie has to stay at its place on the track.
        EXPECT_FLOAT_EQ(tie.m[12], 3.0f) << c.name;
        EXPECT_FLOAT_EQ(tie.m[14], 5.0f) << c.name;
    }
}

TEST(WoodySegment, TunnelPiecesBakeTheTunnelLightAndLeaveTheSunOn) {
    gl::RecordingBackend recording;
    RideLightsFixture lights;
    // Must come before the pieces are made, since their rail colours are computed in the
    // constructor.
    lightFromAbove();
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    PieceHolder open(woodyPiece(document, 2.0, 14.0));
    PieceHolder tunnel(woodyPiece(document, 2.0, 14.0, piece_flags::kTunnel));
    // The tunnel piece was built last, so this shows that it switched back to the sun after baking
    // with the other light.
    EXPECT_STREQ(RideLightsFixture::activeLight(), "sun");
    EXPECT_NE(topColour(*open->strips[0]), topColour(*tunnel->strips[0]));
    // Light from straight above reaches both top faces alike, so left and right must agree; this
    // also checks the vertex offsets that topColour uses for each side.
    EXPECT_EQ(topColour(*open->strips[0]), topColour(*open->strips[1]));
    // The ties too: the same tie lit under the two lights.
    std::vector<uint32_t> colours;
    for (RenderWoodySegment* piece : {open.piece, tunnel.piece}) {
        TriMeshCreationObject builder(piece->strips[0]->vertexArray->getFormat());
        // The sun is active at this point for both pieces, so the tunnel piece has to choose its
        // light inside placeTie.
        piece->placeTie(builder, Matrix4(), 1, 0, 1, 0.0, 12.0, 0);
        colours.push_back(builder.vertices[0].colour);
    }
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_STREQ(RideLightsFixture::activeLight(), "sun");
}

TEST(WoodySegment, DrawPicksTiesAndRailsByDistance) {
    struct Case {
        float e;
        RenderWoodySegment::DrawChoice choice;
    };
    // The choices are tie list (from 0), rail set (from 1) and faces per rail. Each limit belongs
    // to the farther range: 323.9 is still nearest and 324 is not. The limits 324, 1444 and 3364
    // are the squares of 18, 38 and 58. A negative value falls into the nearest range.
    const Case cases[] = {
        {0.0f, {0, 1, 6}},    {323.9f, {0, 1, 6}},  {324.0f, {0, 2, 6}},  {1443.9f, {0, 2, 6}},
        {1444.0f, {1, 3, 5}}, {2691.1f, {1, 3, 5}}, {2691.2f, {2, 3, 5}}, {3363.9f, {2, 3, 5}},
        {3364.0f, {2, 4, 5}}, {-1.0f, {0, 1, 6}},
    };
    for (const Case& c : cases) {
        const RenderWoodySegment::DrawChoice got = RenderWoodySegment::chooseDetail(c.e);
        EXPECT_EQ(got.tieList, c.choice.tieList) << c.e;
        EXPECT_EQ(got.railSet, c.choice.railSet) << c.e;
        EXPECT_EQ(got.faces, c.choice.faces) << c.e;
    }

    gl::RecordingBackend recording;
    // Clears what earlier tests left in the cache, which would otherwise hold back calls that seem
    // to change nothing.
    vx3d::VX3DRenderer::resetStateCache();
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    RenderWoodySegment* piece = woodyPiece(document, 2.0, 14.0);
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    for (float distance : {10.0f, 70.0f}) {
        recording.clear();
        // Set by hand because draw() is called directly here. With a detail factor of 1, 10
        // selects the nearest choice and 70, beyond 58, the farthest.
        piece->viewPosition = Vector3(0.0f, 0.0f, -distance);
        piece->draw(&camera);
        std::vector<std::string> events;
        for (const gl::RecordedCall& call : recording.calls()) {
            const std::string name = call.name;
            if (name == "glShadeModel") {
                events.push_back(call.integer(0) == GL_FLAT ? "flat" : "smooth");
            } else if (name == "glCallList") {
                // The middle list becomes "ties ?", which no expected sequence contains, so
                // picking it fails the comparison.
                events.push_back(call.integer(0) == static_cast<int64_t>(piece->tieLists[0]) ? "ties 1"
                                 : call.integer(0) == static_cast<int64_t>(piece->tieLists[2]) ? "ties 3"
                                                                                                : "ties ?");
            } else if (name == "glDrawElements") {
                events.push_back("strip " + std::to_string(call.integer(1)));
            } else if (name == "glEnableClientState" || name == "glDisableClientState") {
                const int64_t array = call.integer(0);
                // Cuts the word between "gl" and "Client": for glEnableClientState that is six
                // characters from position 2, "Enable". Arrays other than colours and positions
                // are all reported as coordinates.
                events.push_back(name.substr(2, name.find("Client") - 2) + " " +
                                 (array == GL_COLOR_ARRAY    ? "colours"
                                  : array == GL_VERTEX_ARRAY ? "positions"
                                                             : "coordinates"));
            }
        }
        const bool close = distance < 18.0f;
        std::vector<std::string> expected = {"flat", close ? "ties 1" : "ties 3", "smooth", "Enable positions",
                                             "Enable coordinates", "Enable colours"};
        // Near, rail set 1 has 22 rings, so each of the 2 x 6 strips has 44 indices. Far, set 4
        // has 3 rings and gives 2 x 5 strips of 6.
        const int rings = close ? 22 : 3;
        for (int rail = 0; rail < 2; ++rail) {
            for (int f = 0; f < (close ? 6 : 5); ++f) {
                expected.push_back("strip " + std::to_string(2 * rings));
            }
        }
        // The position array has no matching disable: draw() leaves it enabled for whatever
        // follows.
        expected.push_back("Disable colours");
        expected.push_back("Disable coordinates");
        EXPECT_EQ(events, expected) << "at " << distance;
    }
    // Copied first, because the piece must not be read once it has been released.
    const uint32_t lists[3] = {piece->tieLists[0], piece->tieLists[1], piece->tieLists[2]};
    recording.clear();
    piece->release();
    std::vector<int64_t> deleted;
    for (const gl::RecordedCall& call : recording.calls()) {
        if (std::string(call.name) == "glDeleteLists") {
            deleted.push_back(call.integer(0));
        }
    }
    EXPECT_EQ(deleted, (std::vector<int64_t>{lists[0], lists[1], lists[2]}));
}

// Needs a real GL context and texture files on disk. SetUp mounts a temporary folder with two
// images, then creates the services and enters the texture paths in the global properties. This
// has to be complete before a piece is built, as its textures are already there after
// construction.
class WoodySegmentPixels : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        vx3d::TargaBitmap image;
        vx3d::test::fillPattern(image, 8, 8, true);
        const std::vector<uint8_t> bytes = vx3d::test::encodeToBytes(image, 0, 0);
        writeTestFile(folder.path / "wood/rail.tga", std::string(bytes.begin(), bytes.end()));
        writeTestFile(folder.path / "wood/tie.tga", std::string(bytes.begin(), bytes.end()));
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        vx3d::setFileSystemManager(std::move(files));
        createGlobalServices();
        getGlobalProperties()->set("sim.woody.rail.texture.path", "wood/rail.tga");
        getGlobalProperties()->set("sim.woody.tie.texture.path", "wood/tie.tga");
    }
    void TearDown() override {
        // Undone in reverse order: services, then file system, and the GL context last.
        destroyGlobalServices();
        vx3d::setFileSystemManager(nullptr);
        GLContextTest::TearDown();
    }
    TempFolder folder{"woody"};
};

TEST_F(WoodySegmentPixels, APieceBetweenItsBracketsDrawsTexturedRails) {
    RideLightsFixture lights;
    lightFromAbove();
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, 1.0f);
    RenderWoodySegment* piece = woodyPiece(document, 0.0, 12.0);
    ASSERT_NE(piece->railTexture, nullptr);
    ASSERT_NE(piece->tieTexture, nullptr);
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    resetState();
    vx3d::VX3DRenderer::resetStateCache();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glOrtho(-1.0, 1.0, 0.0, 12.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    // Turns the view to look straight down. A point at z = -6 lands at y = 6 in the 0 to 12 range,
    // so the 12 m piece fills the image from bottom to top.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Enabled here so that the pre object has a normal array to switch off and the post object one
    // to restore.
    glEnableClientState(GL_NORMAL_ARRAY);
    RenderWoodyPreSegmentObject pre;
    RenderWoodyPostSegmentObject post;
    pre.drawIfVisible(&camera);
    // Five metres away is within the nearest range, so the full rails with six faces are drawn.
    piece->viewPosition = Vector3(0.0f, 0.0f, -5.0f);
    piece->draw(&camera);
    post.drawIfVisible(&camera);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The rail caps span x 0.41 .. 0.6985 on both sides: the texture's pattern shows there,
    // not black and not one flat colour along the rail.
    std::vector<vx3d::testing::Pixel> railPixels;
    for (int row = 10; row < kHeight - 10; row += 7) {
        // x = 0.55 lies inside the cap's span and maps to (0.55 + 1) / 2 = 0.775 of the image
        // width; the left rail mirrors it at 0.225.
        railPixels.push_back(readPixel(static_cast<int>((0.55f + 1.0f) * 0.5f * kWidth), row));
        railPixels.push_back(readPixel(static_cast<int>((-0.55f + 1.0f) * 0.5f * kWidth), row));
    }
    int lit = 0;
    bool varied = false;
    for (const auto& p : railPixels) {
        lit += (p[0] + p[1] + p[2]) > 30 ? 1 : 0;
        // A single pixel unlike the first is enough to rule out a flat colour.
        varied = varied || p != railPixels.front();
    }
    EXPECT_EQ(lit, static_cast<int>(railPixels.size()));
    EXPECT_TRUE(varied);
    // Released here, while the GL context and the services that TearDown destroys are still there.
    // Lighting is then switched on again, since the pre object turned it off and the post object
    // leaves it so.
    piece->release();
    vx3d::VX3DRenderer::enableLighting(1);
}

} // namespace
