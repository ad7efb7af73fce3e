/*
 * Compares the Intamin ties with faces computed from their dimensions, first by calling the three
 * tie builders directly at two widths, then through the hyper and inverted track types, which
 * choose tie and colour by variant. The expected faces come from barFaces and trapezoidFaces, and
 * turnedAboutX converts them for the inverted track. Both routes end in expectFaces, which matches
 * vertices by position in the list, so the order of faces and corners counts as much as their
 * coordinates.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <cmath>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/math/Matrix4.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "model/catalogue/intamin/IntaminTies.h"
#include "model/catalogue/intamin/IntaminTrackType.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/FakeSegment.h"
#include "model/tests/support/KeptRenderObject.h"

// The Intamin cross-ties read back from the vertices their render objects keep: each face is
// four records in the order its corners were given, all under the face's normal.
namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

struct Face {
    Vector3 normal;
    std::array<Vector3, 4> corners;
};

class IntaminTieShapes : public KeptRenderObjectFixture {
protected:
    static void expectFaces(const VX3DRenderObject& tie, const std::vector<Face>& faces, const char* what) {
        // A failed ASSERT leaves only this helper, so the caller still goes on to release its
        // object. It also guards the indexing below, where face 2, corner 1 is record 9.
        ASSERT_EQ(tie.vertexRecords.size(), faces.size() * 4) << what;
        for (size_t f = 0; f < faces.size(); ++f) {
            for (size_t k = 0; k < 4; ++k) {
                const VX3DRenderObject::VertexRecord& record = tie.vertexRecords[f * 4 + k];
                const Vector3& corner = faces[f].corners[k];
                const Vector3& normal = faces[f].normal;
                EXPECT_NEAR(record.position.x, corner.x, 1e-5f) << what << " face " << f << " corner " << k;
                EXPECT_NEAR(record.position.y, corner.y, 1e-5f) << what << " face " << f << " corner " << k;
                EXPECT_NEAR(record.position.z, corner.z, 1e-5f) << what << " face " << f << " corner " << k;
                EXPECT_NEAR(record.normal.x, normal.x, 1e-5f) << what << " face " << f;
                EXPECT_NEAR(record.normal.y, normal.y, 1e-5f) << what << " face " << f;
                EXPECT_NEAR(record.normal.z, normal.z, 1e-5f) << what << " face " << f;
            }
        }
    }
};

// The bar has no faces at its two ends, so it gives 16 records. The scale stretches x alone: at
// 1.3123 the half width grows from 0.42 to about 0.551 while height and depth stay.
std::vector<Face> barFaces(float scale, float halfDepth) {
    const float x = 0.42f * scale, y = 0.03f, z = halfDepth;
    const Vector3 t1(-x, y, -z), t2(-x, y, z), t3(x, y, z), t4(x, y, -z);
    const Vector3 b1(-x, -y, -z), b2(-x, -y, z), b3(x, -y, z), b4(x, -y, -z);
    // Each face is wound counter-clockwise seen from outside, which is why the bottom lists its
    // corners backwards.
    return {{{0, 1, 0}, {t1, t2, t3, t4}},
            {{0, -1, 0}, {b4, b3, b2, b1}},
            {{0, 0, 1}, {t2, b2, b3, t3}},
            {{0, 0, -1}, {t4, b4, b1, t1}}};
}

// Unlike the bar this block is closed, with six faces and 24 records. Only the two half widths
// scale; the heights -0.28 and -0.06 and the depth are fixed.
std::vector<Face> trapezoidFaces(float scale) {
    const float lower = 0.32f * scale, upper = 0.4f * scale;
    const Vector3 l1(-lower, -0.28f, -0.1f), l2(-lower, -0.28f, 0.1f), l3(lower, -0.28f, 0.1f), l4(lower, -0.28f, -0.1f);
    const Vector3 u1(-upper, -0.06f, -0.1f), u2(-upper, -0.06f, 0.1f), u3(upper, -0.06f, 0.1f), u4(upper, -0.06f, -0.1f);
    // The slanted ends lean out by the taper over the block's 0.22 m height.
    const float slope = std::hypot(0.22f, 0.08f * scale);
    // The normal is the end's edge, 0.08 * scale across and 0.22 up, with its components swapped
    // and divided by its length. At scale 1 the length is 0.234 and the right end gets about
    // (0.940, -0.342, 0); at 1.3123 the taper is 0.105 and it gets about (0.902, -0.431, 0), so
    // widening tilts the ends further.
    const Vector3 leftEnd(-0.22f / slope, -0.08f * scale / slope, 0.0f);
    const Vector3 rightEnd(0.22f / slope, -0.08f * scale / slope, 0.0f);
    // Here the -z face comes before the +z face, the reverse of barFaces.
    return {{{0, 1, 0}, {u1, u2, u3, u4}},     {{0, -1, 0}, {l4, l3, l2, l1}},   {{0, 0, -1}, {u4, l4, l1, u1}},
            {{0, 0, 1}, {u2, l2, l3, u3}},     {leftEnd, {l1, l2, u2, u1}},      {rightEnd, {l3, l4, u4, u3}}};
}

// A face turned half a turn about x, as the inverted track hangs its ties.
std::vector<Face> turnedAboutX(std::vector<Face> faces) {
    // Negating both y and z is a rotation and not a mirroring, so corner order and winding stay
    // valid: (0.42, 0.03, 0.24) becomes (0.42, -0.03, -0.24). The list was passed by value, so the
    // caller's faces are untouched.
    for (Face& face : faces) {
        face.normal = Vector3(face.normal.x, -face.normal.y, -face.normal.z);
        for (Vector3& corner : face.corners) {
            corner = Vector3(corner.x, -corner.y, -corner.z);
        }
    }
    return faces;
}

// The diffuse colour the object's render state sends: what a shiny material of the expected
// colour would send.
void expectShinyColour(const VX3DRenderObject& object, uint32_t colour, const char* what) {
    VX3DMaterial expected;
    expected.setShinyColour(colour);
    const std::array<float, 4> diffuse = diffuseOf(object);
    // The material holds channels from 0 to 255 and the render state from 0 to 1, hence the
    // division. The fourth channel is not compared.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(diffuse[static_cast<size_t>(i)], expected.diffuse[i] / 255.0f, 1e-4f) << what << " channel " << i;
    }
}

} // namespace

TEST_F(IntaminTieShapes, TheThreeTiesAtBothWidths) {
    struct Case {
        const char* what;
        VX3DRenderObject* (*build)(uint32_t, const Matrix4&, float);
        float scale;
        std::vector<Face> faces;
    };
    const Case cases[] = {
        {"wide", buildIntaminWideTie, 1.0f, barFaces(1.0f, 0.24f)},
        {"wide widened", buildIntaminWideTie, 1.3123f, barFaces(1.3123f, 0.24f)},
        {"narrow", buildIntaminNarrowTie, 1.0f, barFaces(1.0f, 0.14f)},
        {"narrow widened", buildIntaminNarrowTie, 1.3123f, barFaces(1.3123f, 0.14f)},
        {"trapezoid", buildIntaminTrapezoidTie, 1.0f, trapezoidFaces(1.0f)},
        {"trapezoid widened", buildIntaminTrapezoidTie, 1.3123f, trapezoidFaces(1.3123f)},
    };
    for (const Case& c : cases) {
        // With an identity frame the vertices stay in the coordinates the expected faces use.
        VX3DRenderObject* tie = c.build(0xFF3366CCu, Matrix4(), c.scale);
        ASSERT_NE(tie, nullptr) << c.what;
        EXPECT_EQ(tie->refCount, 1) << c.what;
        expectFaces(*tie, c.faces, c.what);
        tie->release();
    }
}

// Through the track types: the tie each variant hangs on its post, upright on the hyper track
// and turned half a turn about x on the inverted one, in the main or the support colour.
TEST_F(IntaminTieShapes, EachVariantTiesItsPostWithTheRightShapeAndColour) {
    struct Case {
        bool inverted;
        int variant;
        bool overrideSupport;
        std::vector<Face> faces;
        uint32_t colour;  // of post and tie
    };
    const uint32_t mainColour = 0xFF0000FFu, supportColour = 0xFF00FF00u, overrideColour = 0xFFFF0000u;
    // Variants 0 and 3 share the narrow bar, 1 has the wide one and 2 the trapezoid. Only variant
    // 2 takes the support colour, so the override changes it alone: variants 0 and 1 have the flag
    // set here and still expect the main colour.
    const Case cases[] = {
        {false, 0, true, barFaces(1.0f, 0.14f), mainColour},
        {false, 1, true, barFaces(1.0f, 0.24f), mainColour},
        {false, 2, false, trapezoidFaces(1.0f), supportColour},
        {false, 2, true, trapezoidFaces(1.0f), overrideColour},
        {false, 3, false, barFaces(1.0f, 0.14f), mainColour},
        {true, 1, false, turnedAboutX(barFaces(1.0f, 0.24f)), mainColour},
        {true, 2, true, turnedAboutX(trapezoidFaces(1.0f)), overrideColour},
    };
    for (const Case& c : cases) {
        IntaminTrackType hyper;
        IntaminInvertedTrackType inverted;
        // A reference to the object itself, not a copy, so the call below still reaches the
        // inverted type's behaviour.
        const IntaminTrackType& type = c.inverted ? static_cast<const IntaminTrackType&>(inverted) : hyper;
        SegmentExtrasContext context;
        context.colours[kColorMainRail] = mainColour;
        context.colours[kColorSupports] = supportColour;
        context.overrideSupport = c.overrideSupport;
        context.supportColour = overrideColour;
        const FakeSegment segment(c.variant, false, false, false, kSectionTrack);
        const std::string what =
            std::string(c.inverted ? "inverted" : "hyper") + " variant " + std::to_string(c.variant);
        VX3DRenderObject* post = type.buildSegmentExtras(segment, context);
        ASSERT_NE(post, nullptr) << what;
        ASSERT_NE(post->firstChild, nullptr) << what;
        EXPECT_EQ(post->firstChild->nextSibling, nullptr) << what;
        const auto& tie = static_cast<const VX3DRenderObject&>(*post->firstChild);
        expectFaces(tie, c.faces, what.c_str());
        expectShinyColour(*post, c.colour, (what + " post").c_str());
        expectShinyColour(tie, c.colour, (what + " tie").c_str());
        // Comes last because the tie is a reference to the post's child and must not be read after
        // the post is let go.
        post->release();
    }
}
