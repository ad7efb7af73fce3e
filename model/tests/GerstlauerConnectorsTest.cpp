/*
 * Checks what the 1200 and 800 Gerstlauer track types return from buildSegmentExtras: a post with
 * a tie hung on it, an object loaded from a model file, or null. The fixture supplies a data
 * folder, three distinguishable colours and the switch that makes render objects keep their
 * vertices, which has to be on before anything is built. Expected faces are tables in the
 * connector's own coordinates, moved by the context's frame before they are compared. A test
 * releases the objects it receives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/platform/Log.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/gerstlauer/GerstlauerTrackType.h"
#include "model/document/TrackDocument.h"
#include "model/tests/support/FakeSegment.h"
#include "model/tests/support/TrackPartFiles.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

// One expected face before the context's frame is applied. Corner order is part of the
// expectation, because corner k of quad q is compared with vertex record 4 * q + k.
struct Quad {
    Vector3 corners[4];
    Vector3 normal;
};

// The slanted sides of the 1200's trapezoid lean out by atan(0.14 / 0.3).
const float kSideX = 0.3f / std::sqrt(0.3f * 0.3f + 0.14f * 0.14f);
// Together these form the unit normal of a slanted side: the edge from (0.35, -0.38) to (0.49,
// -0.08) runs 0.14 across and 0.3 up, and swapping these and dividing by the length 0.331 gives
// about 0.906 and 0.423. The table sets the signs per face.
const float kSideY = 0.14f / std::sqrt(0.3f * 0.3f + 0.14f * 0.14f);

// Every face in the order it is emitted; the back of each plate follows its group.
const std::vector<Quad> k1200Tie = {
    {{{-0.35f, -0.38f, -0.13f}, {-0.35f, -0.38f, 0.13f}, {0.35f, -0.38f, 0.13f}, {0.35f, -0.38f, -0.13f}}, {0, 1, 0}},
    {{{-0.49f, -0.08f, -0.13f}, {-0.49f, -0.08f, 0.13f}, {0.49f, -0.08f, 0.13f}, {0.49f, -0.08f, -0.13f}}, {0, 1, 0}},
    {{{0.35f, -0.38f, -0.13f}, {0.35f, -0.38f, 0.13f}, {-0.35f, -0.38f, 0.13f}, {-0.35f, -0.38f, -0.13f}}, {0, -1, 0}},
    {{{0.49f, -0.08f, -0.13f}, {0.49f, -0.08f, 0.13f}, {-0.49f, -0.08f, 0.13f}, {-0.49f, -0.08f, -0.13f}}, {0, -1, 0}},
    {{{0, -0.08f, 0.13f}, {0, -0.38f, 0.13f}, {0, -0.38f, -0.13f}, {0, -0.08f, -0.13f}}, {1, 0, 0}},
    {{{0, -0.08f, -0.13f}, {0, -0.38f, -0.13f}, {0, -0.38f, 0.13f}, {0, -0.08f, 0.13f}}, {-1, 0, 0}},
    {{{-0.49f, -0.08f, 0}, {-0.35f, -0.38f, 0}, {0.35f, -0.38f, 0}, {0.49f, -0.08f, 0}}, {0, 0, 1}},
    {{{0.49f, -0.08f, 0}, {0.35f, -0.38f, 0}, {-0.35f, -0.38f, 0}, {-0.49f, -0.08f, 0}}, {0, 0, -1}},
    {{{-0.35f, -0.38f, -0.13f}, {-0.35f, -0.38f, 0.13f}, {-0.49f, -0.08f, 0.13f}, {-0.49f, -0.08f, -0.13f}},
     {-kSideX, -kSideY, 0}},
    {{{-0.49f, -0.08f, -0.13f}, {-0.49f, -0.08f, 0.13f}, {-0.35f, -0.38f, 0.13f}, {-0.35f, -0.38f, -0.13f}},
     {kSideX, kSideY, 0}},
    {{{0.35f, -0.38f, 0.13f}, {0.35f, -0.38f, -0.13f}, {0.49f, -0.08f, -0.13f}, {0.49f, -0.08f, 0.13f}},
     {kSideX, -kSideY, 0}},
    {{{0.49f, -0.08f, 0.13f}, {0.49f, -0.08f, -0.13f}, {0.35f, -0.38f, -0.13f}, {0.35f, -0.38f, 0.13f}},
     {-kSideX, kSideY, 0}},
};

// Fourteen faces. Five plates, at y = -0.05, y = -0.24, x = -0.1, x = 0.1 and z = 0, are listed
// from both sides; the bar between y = -0.05 and 0.015 has only its four long outer faces, with
// none at x = -0.4 or 0.4.
const std::vector<Quad> k800Tie = {
    {{{-0.34f, -0.05f, -0.08f}, {-0.34f, -0.05f, 0.08f}, {0.34f, -0.05f, 0.08f}, {0.34f, -0.05f, -0.08f}}, {0, 1, 0}},
    {{{-0.34f, -0.24f, -0.08f}, {-0.34f, -0.24f, 0.08f}, {0.34f, -0.24f, 0.08f}, {0.34f, -0.24f, -0.08f}}, {0, 1, 0}},
    {{{-0.4f, 0.015f, -0.05f}, {-0.4f, 0.015f, 0.05f}, {0.4f, 0.015f, 0.05f}, {0.4f, 0.015f, -0.05f}}, {0, 1, 0}},
    {{{0.34f, -0.05f, -0.08f}, {0.34f, -0.05f, 0.08f}, {-0.34f, -0.05f, 0.08f}, {-0.34f, -0.05f, -0.08f}}, {0, -1, 0}},
    {{{0.34f, -0.24f, -0.08f}, {0.34f, -0.24f, 0.08f}, {-0.34f, -0.24f, 0.08f}, {-0.34f, -0.24f, -0.08f}}, {0, -1, 0}},
    // The bar's underside, not the back of its top.
    {{{0.4f, -0.05f, -0.05f}, {0.4f, -0.05f, 0.05f}, {-0.4f, -0.05f, 0.05f}, {-0.4f, -0.05f, -0.05f}}, {0, -1, 0}},
    {{{-0.1f, -0.05f, 0.08f}, {-0.1f, -0.24f, 0.08f}, {-0.1f, -0.24f, -0.08f}, {-0.1f, -0.05f, -0.08f}}, {1, 0, 0}},
    {{{0.1f, -0.05f, 0.08f}, {0.1f, -0.24f, 0.08f}, {0.1f, -0.24f, -0.08f}, {0.1f, -0.05f, -0.08f}}, {1, 0, 0}},
    {{{-0.1f, -0.05f, -0.08f}, {-0.1f, -0.24f, -0.08f}, {-0.1f, -0.24f, 0.08f}, {-0.1f, -0.05f, 0.08f}}, {-1, 0, 0}},
    {{{0.1f, -0.05f, -0.08f}, {0.1f, -0.24f, -0.08f}, {0.1f, -0.24f, 0.08f}, {0.1f, -0.05f, 0.08f}}, {-1, 0, 0}},
    {{{-0.34f, -0.05f, 0}, {-0.34f, -0.24f, 0}, {0.34f, -0.24f, 0}, {0.34f, -0.05f, 0}}, {0, 0, 1}},
    {{{-0.4f, 0.015f, 0.05f}, {-0.4f, -0.05f, 0.05f}, {0.4f, -0.05f, 0.05f}, {0.4f, 0.015f, 0.05f}}, {0, 0, 1}},
    {{{0.34f, -0.05f, 0}, {0.34f, -0.24f, 0}, {-0.34f, -0.24f, 0}, {-0.34f, -0.05f, 0}}, {0, 0, -1}},
    {{{0.4f, 0.015f, -0.05f}, {0.4f, -0.05f, -0.05f}, {-0.4f, -0.05f, -0.05f}, {-0.4f, 0.015f, -0.05f}}, {0, 0, -1}},
};

// gtest builds a new fixture for each test, so changes to the context do not reach the next one;
// the catalogue program and the vertex record switch are global and have to be put back by
// TearDown.
class GerstlauerConnectors : public track_parts::DataFolderFixture {
protected:
    GerstlauerConnectors() : DataFolderFixture("gerstlauer_connectors") {}

    void SetUp() override {
        DataFolderFixture::SetUp();
        VX3DRenderObject::setKeepVertexRecords(true);
        // The three colours differ only in the lowest byte (0x30, 0x90, 0xC0), so comparing one
        // red value tells tie, support and override apart.
        context.colours[kColorCrossTies] = 0xFF000030u;
        context.colours[kColorSupports] = 0xFF000090u;
        context.supportColour = 0xFF0000C0u;
    }
    void TearDown() override {
        // The variant test ends on a simulator case, and TearDown also runs after a failed ASSERT,
        // so the editor is restored here.
        catalogueServices().program = CatalogueProgram::Editor;
        VX3DRenderObject::setKeepVertexRecords(false);
        DataFolderFixture::TearDown();
    }

    // The connector part of either type: a TIE box across and a SUPPORT box below it.
    void writeParts() {
        const std::string part =
            track_parts::lwoBytes({{"TIE", -0.7f, -0.1f, -0.1f, 0.7f, 0.0f, 0.1f}, {"SUPPORT", -0.1f, -0.9f, -0.1f, 0.1f, -0.1f, 0.1f}});
        write("update17/gersttrack/gerst_1200_3tube_connector.lwo", part);
        write("update17/gersttrack/gerst_800_3tube_connector.lwo", part);
    }

    SegmentExtrasContext context;
    Gerstlauer1200TrackType type1200;
    Gerstlauer800TrackType type800;
};

// The tie is the post's one child; its vertices are the listed quads, four each in order,
// placed by the connector's frame, each wound counter-clockwise seen from its normal's side so
// the back of a plate is drawn from the other side.
TEST_F(GerstlauerConnectors, TheTiesAreTheListedDoubleSidedFacesInTheConnectorFrame) {
    Matrix4 frame = Matrix4::makeTranslation(4.0f, 2.0f, -7.0f);
    frame.rotateY(static_cast<float>(vx3d::kPi / 2.0));
    context.frame = frame;
    struct Case {
        const GerstlauerTrackType* type;
        const std::vector<Quad>* quads;
    };
    for (const Case& c : {Case{&type1200, &k1200Tie}, Case{&type800, &k800Tie}}) {
        VX3DRenderObject* post = c.type->buildSegmentExtras(FakeSegment(0, false, false, false), context);
        ASSERT_NE(post, nullptr);
        // The cast gives null both for a missing child and for one that is no render object, so
        // the next check covers both.
        auto* tie = dynamic_cast<VX3DRenderObject*>(post->firstChild);
        ASSERT_NE(tie, nullptr) << c.type->getTypeId();
        EXPECT_EQ(tie->nextSibling, nullptr);
        EXPECT_EQ(tie->refCount, 1) << "the post holds the tie's only reference";
        // Has to stop the test on a mismatch, since the loop below indexes the records by quad: 12
        // quads need 48 records, 14 need 56.
        ASSERT_EQ(tie->vertexRecords.size(), 4 * c.quads->size()) << c.type->getTypeId();
        for (size_t q = 0; q < c.quads->size(); ++q) {
            const Quad& quad = (*c.quads)[q];
            const Vector3 normal = frame.transformVector(quad.normal);
            for (int k = 0; k < 4; ++k) {
                const auto& record = tie->vertexRecords[4 * q + static_cast<size_t>(k)];
                const Vector3 corner = frame.transformPoint(quad.corners[k]);
                EXPECT_NEAR(Vector3::difference(record.position, corner).length(), 0.0, 1e-5)
                    << c.type->getTypeId() << " quad " << q << " corner " << k;
                EXPECT_NEAR(Vector3::difference(record.normal, normal).length(), 0.0, 1e-4)
                    << c.type->getTypeId() << " quad " << q;
            }
            // Three corners fix the winding of a flat quad. For the first 1200 face the local
            // edges are (0, 0, 0.26) and (0.7, 0, 0.26), whose cross product (0, 0.182, 0) points
            // along the normal (0, 1, 0); the frame turns both alike, so the sign holds.
            const auto* r = &tie->vertexRecords[4 * q];
            Vector3 winding;
            vx3d::crossProduct(Vector3::difference(r[1].position, r[0].position),
                               Vector3::difference(r[2].position, r[0].position), winding);
            EXPECT_GT(vx3d::dotProduct(winding, r[0].normal), 0.0) << c.type->getTypeId() << " quad " << q;
        }
        EXPECT_EQ(track_parts::diffuseReds(*tie), std::vector<int>{track_parts::shinyRed(0xFF000030u)});
        post->release();
    }
}

// Heights are offsets from a frame raised by 10, so a 1200 post runs from 9.62 down to 9.22. Its
// top is the lowest y in the tie table (-0.38, or -0.24 for the 800), where post and tie meet. The
// tie reaches higher and wider than that, so the post's box has to leave its child out.
TEST_F(GerstlauerConnectors, ThePostHangsBelowTheRailsInTheSupportColourOrTheOverride) {
    struct Case {
        const GerstlauerTrackType* type;
        bool overrideSupport;
        float top, bottom;
        uint32_t colour;
    };
    const Case cases[] = {
        {&type1200, false, -0.38f, -0.78f, 0xFF000090u}, {&type1200, true, -0.38f, -0.78f, 0xFF0000C0u},
        {&type800, false, -0.24f, -0.55f, 0xFF000090u},  {&type800, true, -0.24f, -0.55f, 0xFF0000C0u},
    };
    for (const Case& c : cases) {
        context.overrideSupport = c.overrideSupport;
        context.frame = Matrix4::makeTranslation(1.0f, 10.0f, 0.0f);
        VX3DRenderObject* post = c.type->buildSegmentExtras(FakeSegment(0, false, false, false), context);
        ASSERT_NE(post, nullptr);
        EXPECT_NEAR(post->boundingBox[1].y, 10.0f + c.top, 1e-4f) << c.type->getTypeId();
        EXPECT_NEAR(post->boundingBox[0].y, 10.0f + c.bottom, 1e-4f) << c.type->getTypeId();
        EXPECT_NEAR(post->boundingBox[1].x, 1.11f, 1e-4f) << "radius 0.11";
        EXPECT_EQ(track_parts::diffuseReds(*post), std::vector<int>{track_parts::shinyRed(c.colour)})
            << c.type->getTypeId() << " override " << c.overrideSupport;
        post->release();
    }
}

// Only the three-tube variant (1200: 2, 800: 1) is drawn from its model file, coloured by the
// block with the override; the simulator has no three-tube track and ties every connector.
TEST_F(GerstlauerConnectors, OnlyTheThreeTubeVariantLoadsItsPart) {
    writeParts();
    context.overrideSupport = true;
    struct Case {
        const GerstlauerTrackType* type;
        int variant;
        bool simulator;
        bool part;
    };
    // Variant numbers are read per type: 2 loads the part for the 1200 but not for the 800, and 1
    // the other way round. The simulator cases take those same two again and expect a post.
    const Case cases[] = {
        {&type1200, 0, false, false}, {&type1200, 1, false, false}, {&type1200, 2, false, true},
        {&type1200, 3, false, false}, {&type800, 0, false, false},  {&type800, 1, false, true},
        {&type800, 2, false, false},  {&type800, 3, false, false},  {&type1200, 2, true, false},
        {&type800, 1, true, false},   {&type800, 0, true, false},
    };
    for (const Case& c : cases) {
        catalogueServices().program = c.simulator ? CatalogueProgram::Simulator : CatalogueProgram::Editor;
        VX3DRenderObject* extras = c.type->buildSegmentExtras(FakeSegment(c.variant, false, false, false), context);
        ASSERT_NE(extras, nullptr);
        const std::string what = std::to_string(c.type->getTypeId()) + " variant " + std::to_string(c.variant) +
                                 (c.simulator ? " simulator" : "");
        if (c.part) {
            // Loaded meshes arrive in children, while a built tie hangs at firstChild, which is
            // how the two outcomes are told apart.
            ASSERT_EQ(extras->children.size(), 2u) << what << ": one object per mesh of the part";
            EXPECT_NEAR(extras->children[1]->boundingBox[0].y, -0.9f, 1e-4f) << what;
            std::vector<int> reds = track_parts::diffuseReds(*extras);
            // Only which colours occur matters, so they are sorted to match the ascending expected
            // list. The support shows 0xC0 and not 0x90 because the override is on.
            std::sort(reds.begin(), reds.end());
            EXPECT_EQ(reds, (std::vector<int>{track_parts::shinyRed(0xFF000030u), track_parts::shinyRed(0xFF0000C0u)}))
                << what;
        } else {
            EXPECT_TRUE(extras->children.empty()) << what;
            EXPECT_NE(extras->firstChild, nullptr) << what << ": a post with its tie";
        }
        extras->release();
    }
}

TEST_F(GerstlauerConnectors, AMissingThreeTubePartGivesNullWithoutAMessage) {
    const bool logging = vx3d::isLogEnabled();
    // Logging has to be on, or unchanged text would prove nothing. The text is compared with its
    // earlier state because the log is shared and may already hold lines.
    vx3d::setLogEnabled(true);
    const std::string before = vx3d::getCollectedLogText();
    // This test never calls writeParts, so the files these two variants need are absent. EXPECT
    // rather than ASSERT lets it reach the line that restores the log switch.
    EXPECT_EQ(type1200.buildSegmentExtras(FakeSegment(2, false, false, false), context), nullptr);
    EXPECT_EQ(type800.buildSegmentExtras(FakeSegment(1, false, false, false), context), nullptr);
    EXPECT_EQ(vx3d::getCollectedLogText(), before);
    vx3d::setLogEnabled(logging);
}

} // namespace
