/*
 * Supplies the Schwarzkopf tie geometry in two forms: constant corner tables for the shaped parts,
 * and a plain box worked out from a half depth for the crossbar. A caller sets the builder's
 * transform first and then hands over a table, which is walked in order and passed on as strips,
 * triangles and quads. Coordinates stay in the tie frame, so placing and turning a tie is left to
 * that transform. Neither function keeps state of its own; what they change is the builder they
 * are given.
 */
#include "simulator/track/SchwarzkopfTieTables.h"

#include "engine/render/TriMeshCreationObject.h"

// The arrays below are const, so each stays inside this file.

// The nearest standard tie: a plate 0.9 m wide, 0.03 m long at the rails and 0.22 m at its
// middle, 0.04 m thick at its ends, with a keel down to y = -0.3 into the spine tube; smoothed
// normals.
const TiePrimitive kSchwarzkopfTieLevel1Primitives[] = {
    {TiePrimitive::kStrip, 8, {
        {{0.45f, 0.02f, -0.015f}, {0.211046f, 0.0f, -0.977476f}},
        {{0.45f, -0.02f, -0.015f}, {0.214234f, 0.0387f, -0.976016f}},
        {{0.01f, 0.019829f, -0.11f}, {0.206173f, 0.037243f, -0.977806f}},
        {{0.075f, -0.3f, -0.11f}, {0.155812f, 0.031666f, -0.987279f}},
        {{-0.01f, 0.02f, -0.11f}, {-0.153819f, 0.031244f, -0.987605f}},
        {{-0.075f, -0.3f, -0.11f}, {-0.165424f, 0.029868f, -0.98577f}},
        {{-0.45f, 0.02f, -0.015f}, {-0.214247f, 0.038683f, -0.976013f}},
        {{-0.45f, -0.02f, -0.015f}, {-0.245576f, 0.0f, -0.969377f}},
    }},
    {TiePrimitive::kStrip, 7, {
        {{0.45f, 0.02f, -0.015f}, {-0.000195f, 1.0f, 0.000686f}},
        {{0.01f, 0.019829f, -0.11f}, {0.0f, 1.0f, 0.0f}},
        {{0.01f, 0.019829f, 0.11f}, {0.000455f, 1.0f, 0.000635f}},
        {{-0.01f, 0.02f, -0.11f}, {0.000714f, 1.0f, 0.0f}},
        {{-0.01f, 0.02f, 0.11f}, {0.000142f, 1.0f, 0.00066f}},
        {{-0.45f, 0.02f, -0.015f}, {-0.000195f, 1.0f, 0.000686f}},
        {{-0.45f, 0.019829f, 0.015f}, {-0.001624f, 0.999982f, 0.005716f}},
    }},
    {TiePrimitive::kStrip, 5, {
        {{0.01f, 0.019829f, 0.11f}, {0.160462f, 0.029014f, 0.986615f}},
        {{-0.01f, 0.02f, 0.11f}, {-0.202083f, 0.041048f, 0.978508f}},
        {{-0.075f, -0.3f, 0.11f}, {-0.160489f, 0.029005f, 0.986611f}},
        {{-0.45f, 0.019829f, 0.015f}, {-0.214235f, 0.038718f, 0.976014f}},
        {{-0.45f, -0.019829f, 0.015f}, {-0.245576f, 0.0f, 0.969377f}},
    }},
    {TiePrimitive::kStrip, 5, {
        {{-0.075f, -0.3f, 0.11f}, {-0.160489f, 0.029005f, 0.986611f}},
        {{0.075f, -0.3f, 0.11f}, {0.161028f, 0.032726f, 0.986407f}},
        {{0.01f, 0.019829f, 0.11f}, {0.160462f, 0.029014f, 0.986615f}},
        {{0.45f, -0.019829f, 0.015f}, {0.214222f, 0.038734f, 0.976017f}},
        {{0.45f, 0.019829f, 0.015f}, {0.211046f, 0.0f, 0.977476f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{0.45f, 0.02f, -0.015f}, {-0.000195f, 1.0f, 0.000686f}},
        {{0.01f, 0.019829f, 0.11f}, {0.000455f, 1.0f, 0.000635f}},
        {{0.45f, 0.019829f, 0.015f}, {0.001234f, 0.999983f, 0.005716f}},
    }},
    {TiePrimitive::kQuad, 4, {
        {{0.075f, -0.3f, 0.11f}, {0.598524f, -0.801105f, 0.0f}},
        {{0.075f, -0.3f, -0.11f}, {0.598407f, -0.801192f, 0.00055f}},
        {{0.45f, -0.02f, -0.015f}, {0.597537f, -0.801828f, 0.004583f}},
        {{0.45f, -0.019829f, 0.015f}, {0.598407f, -0.801192f, 0.00055f}},
    }},
    {TiePrimitive::kQuad, 4, {
        {{-0.45f, -0.02f, -0.015f}, {-0.597537f, -0.801828f, 0.004583f}},
        {{-0.075f, -0.3f, -0.11f}, {-0.598407f, -0.801192f, 0.00055f}},
        {{-0.075f, -0.3f, 0.11f}, {-0.598524f, -0.801105f, 0.0f}},
        {{-0.45f, -0.019829f, 0.015f}, {-0.598407f, -0.801192f, 0.00055f}},
    }},
};
// The span takes its length from the array, so a primitive added above is drawn without a count to
// update. It holds just a pointer and a length, which works because the array lives as long as the
// program. The top face shows how the pieces fit: its strip of 7 corners gives 5 triangles (7 -
// 2), and the lone triangle fills the gap at the right front corner. Corners on an edge are
// repeated with another normal for each face, so merging them would round the edge in the
// lighting. The ends at x = +-0.45 and the keel's underside have no face.
const TieTable kSchwarzkopfTieLevel1{kSchwarzkopfTieLevel1Primitives};

// The middle standard tie: a diamond plate 1.0 m wide and 0.22 m long with the keel to -0.3.
const TiePrimitive kSchwarzkopfTieLevel2Primitives[] = {
    {TiePrimitive::kStrip, 5, {
        {{0.5f, 0.019914f, 0.0f}, {0.21459f, 0.050308f, -0.975408f}},
        {{0.075f, -0.3f, -0.11f}, {0.166731f, 0.039088f, -0.985227f}},
        {{0.0f, 0.019914f, -0.11f}, {0.0f, 0.044804f, -0.998996f}},
        {{-0.075f, -0.3f, -0.11f}, {-0.166731f, 0.039088f, -0.985227f}},
        {{-0.5f, 0.019914f, 0.0f}, {-0.21459f, 0.050308f, -0.975408f}},
    }},
    {TiePrimitive::kStrip, 5, {
        {{-0.5f, 0.019914f, 0.0f}, {-0.21459f, 0.050308f, 0.975408f}},
        {{-0.075f, -0.3f, 0.11f}, {-0.166731f, 0.039088f, 0.985227f}},
        {{0.0f, 0.019914f, 0.11f}, {0.0f, 0.044804f, 0.998996f}},
        {{0.075f, -0.3f, 0.11f}, {0.166731f, 0.039088f, 0.985227f}},
        {{0.5f, 0.019914f, 0.0f}, {0.21459f, 0.050308f, 0.975408f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{0.075f, -0.3f, -0.11f}, {0.6014f, -0.798948f, 0.0f}},
        {{0.5f, 0.019914f, 0.0f}, {0.6014f, -0.798948f, 0.0f}},
        {{0.075f, -0.3f, 0.11f}, {0.6014f, -0.798948f, 0.0f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{-0.075f, -0.3f, -0.11f}, {-0.6014f, -0.798948f, 0.0f}},
        {{-0.075f, -0.3f, 0.11f}, {-0.6014f, -0.798948f, 0.0f}},
        {{-0.5f, 0.019914f, 0.0f}, {-0.6014f, -0.798948f, 0.0f}},
    }},
    {TiePrimitive::kQuad, 4, {
        {{-0.5f, 0.019914f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.019914f, 0.11f}, {0.0f, 1.0f, 0.0f}},
        {{0.5f, 0.019914f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.019914f, -0.11f}, {0.0f, 1.0f, 0.0f}},
    }},
};
// Ten triangles instead of the 22 of level 1: three from each 5-corner strip, one from each side
// triangle and two from the quad. The strips zigzag between the plate's edge and the foot of the
// keel, and run in opposite x directions so that both the back and the front wind outward. The
// foot at y = -0.3 is left open here too, so a gap shows if the keel does not reach into the
// spine.
const TieTable kSchwarzkopfTieLevel2{kSchwarzkopfTieLevel2Primitives};

// The far standard tie: the diamond closed underneath by a pyramid with its apex at y = -0.325;
// every face with its own normal.
const TiePrimitive kSchwarzkopfTieLevel3Primitives[] = {
    {TiePrimitive::kTriangle, 3, {
        {{0.0f, -0.325f, 0.0f}, {-0.205146f, -0.297313f, 0.932481f}},
        {{0.0f, 0.02f, 0.11f}, {-0.205146f, -0.297313f, 0.932481f}},
        {{-0.5f, 0.02f, 0.0f}, {-0.205146f, -0.297313f, 0.932481f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{0.0f, -0.325f, 0.0f}, {0.205146f, -0.297313f, 0.932481f}},
        {{0.5f, 0.02f, 0.0f}, {0.205146f, -0.297313f, 0.932481f}},
        {{0.0f, 0.02f, 0.11f}, {0.205146f, -0.297313f, 0.932481f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{0.0f, -0.325f, 0.0f}, {0.205146f, -0.297313f, -0.932481f}},
        {{0.0f, 0.02f, -0.11f}, {0.205146f, -0.297313f, -0.932481f}},
        {{0.5f, 0.02f, 0.0f}, {0.205146f, -0.297313f, -0.932481f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{-0.5f, 0.02f, 0.0f}, {-0.205146f, -0.297313f, -0.932481f}},
        {{0.0f, 0.02f, -0.11f}, {-0.205146f, -0.297313f, -0.932481f}},
        {{0.0f, -0.325f, 0.0f}, {-0.205146f, -0.297313f, -0.932481f}},
    }},
    {TiePrimitive::kQuad, 4, {
        {{-0.5f, 0.02f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.02f, 0.11f}, {0.0f, 1.0f, 0.0f}},
        {{0.5f, 0.02f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.02f, -0.11f}, {0.0f, 1.0f, 0.0f}},
    }},
};
// Six triangles in all, four sloping faces and the plate. Flat shading needs the same normal on
// the three corners of a face, and it must be worked out again when a corner moves. For the first
// face the edges from the apex are (0, 0.345, 0.11) and (-0.5, 0.345, 0); their cross product
// (-0.03795, -0.055, 0.1725), divided by its length 0.185, gives the stored (-0.205, -0.297,
// 0.932).
const TieTable kSchwarzkopfTieLevel3{kSchwarzkopfTieLevel3Primitives};

// The 2-tube diagonal brace, 0.06 m thick, from the right rail behind the tie's place
// (x = 0.42, z -0.4 .. -0.29) to the left rail ahead of it (x = -0.42, z 0.29 .. 0.4); no end faces.
const TiePrimitive kSchwarzkopf2TubeBracePrimitives[] = {
    {TiePrimitive::kTriangle, 3, {
        {{0.42f, 0.03f, -0.29f}, {0.634739f, 0.0f, 0.772726f}},
        {{-0.42f, 0.03f, 0.4f}, {0.634739f, 0.0f, 0.772726f}},
        {{-0.42f, -0.03f, 0.4f}, {0.634739f, 0.0f, 0.772726f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{-0.42f, -0.03f, 0.4f}, {0.634739f, 0.0f, 0.772726f}},
        {{0.42f, -0.03f, -0.29f}, {0.634739f, 0.0f, 0.772726f}},
        {{0.42f, 0.03f, -0.29f}, {0.634739f, 0.0f, 0.772726f}},
    }},
    {TiePrimitive::kQuad, 4, {
        {{0.42f, 0.03f, -0.4f}, {-0.634739f, 0.0f, -0.772726f}},
        {{0.42f, -0.03f, -0.4f}, {-0.634739f, 0.0f, -0.772726f}},
        {{-0.42f, -0.03f, 0.29f}, {-0.634739f, 0.0f, -0.772726f}},
        {{-0.42f, 0.03f, 0.29f}, {-0.634739f, 0.0f, -0.772726f}},
    }},
    {TiePrimitive::kQuad, 4, {
        {{0.42f, 0.03f, -0.29f}, {0.0f, 1.0f, 0.0f}},
        {{0.42f, 0.03f, -0.4f}, {0.0f, 1.0f, 0.0f}},
        {{-0.42f, 0.03f, 0.29f}, {0.0f, 1.0f, 0.0f}},
        {{-0.42f, 0.03f, 0.4f}, {0.0f, 1.0f, 0.0f}},
    }},
    {TiePrimitive::kQuad, 4, {
        {{-0.42f, -0.03f, 0.4f}, {0.0f, -1.0f, 0.0f}},
        {{-0.42f, -0.03f, 0.29f}, {0.0f, -1.0f, 0.0f}},
        {{0.42f, -0.03f, -0.4f}, {0.0f, -1.0f, 0.0f}},
        {{0.42f, -0.03f, -0.29f}, {0.0f, -1.0f, 0.0f}},
    }},
};
// The side normals follow from the diagonal: a long edge runs by (-0.84, 0.69) in x and z, and the
// perpendicular (0.69, 0.84) divided by 1.087 gives (0.6347, 0.7727). The ends are 0.11 m long in
// z, which makes the bar 0.11 * 0.7727 = 0.085 m wide across its own direction. Mirroring x alone
// would swap the rails the brace joins and reverse the winding of its faces.
const TieTable kSchwarzkopf2TubeBrace{kSchwarzkopf2TubeBracePrimitives};

// The looping box's bracket, 0.09 m thick, standing on the top of the box spine (its lower edge
// at y = -0.16) and carrying the crossbar.
const TiePrimitive kSchwarzkopfLoopingBoxBracketPrimitives[] = {
    {TiePrimitive::kStrip, 7, {
        {{0.405f, -0.04f, 0.045f}, {0.0f, 0.007883f, 0.999969f}},
        {{-0.38f, -0.07f, 0.045236f}, {0.0f, 0.002956f, 0.999996f}},
        {{0.38f, -0.07f, 0.045236f}, {0.0f, 0.002956f, 0.999996f}},
        {{-0.38f, -0.12f, 0.045236f}, {0.0f, 0.0f, 1.0f}},
        {{0.38f, -0.12f, 0.045236f}, {0.0f, 0.0f, 1.0f}},
        {{-0.345f, -0.16f, 0.045236f}, {0.0f, 0.0f, 1.0f}},
        {{0.345f, -0.16f, 0.045236f}, {0.0f, 0.0f, 1.0f}},
    }},
    {TiePrimitive::kStrip, 7, {
        {{-0.405f, -0.04f, -0.045f}, {0.0f, 0.007883f, -0.999969f}},
        {{0.38f, -0.07f, -0.045236f}, {0.0f, 0.002956f, -0.999996f}},
        {{-0.38f, -0.07f, -0.045236f}, {0.0f, 0.002956f, -0.999996f}},
        {{0.38f, -0.12f, -0.045236f}, {0.0f, 0.0f, -1.0f}},
        {{-0.38f, -0.12f, -0.045236f}, {0.0f, 0.0f, -1.0f}},
        {{0.345f, -0.16f, -0.045236f}, {0.0f, 0.0f, -1.0f}},
        {{-0.345f, -0.16f, -0.045236f}, {0.0f, 0.0f, -1.0f}},
    }},
    {TiePrimitive::kStrip, 7, {
        {{-0.405f, -0.04f, 0.045f}, {-0.768221f, -0.640185f, 0.0f}},
        {{-0.38f, -0.07f, -0.045236f}, {-0.95448f, -0.298275f, 0.0f}},
        {{-0.38f, -0.07f, 0.045236f}, {-0.95448f, -0.298275f, 0.0f}},
        {{-0.38f, -0.12f, -0.045236f}, {-0.932005f, -0.362446f, 0.0f}},
        {{-0.38f, -0.12f, 0.045236f}, {-0.932005f, -0.362446f, 0.0f}},
        {{-0.345f, -0.16f, -0.045236f}, {-0.752577f, -0.658505f, 0.0f}},
        {{-0.345f, -0.16f, 0.045236f}, {-0.752577f, -0.658505f, 0.0f}},
    }},
    {TiePrimitive::kStrip, 7, {
        {{0.405f, -0.04f, -0.045f}, {0.768221f, -0.640185f, 0.0f}},
        {{0.38f, -0.07f, 0.045236f}, {0.95448f, -0.298275f, 0.0f}},
        {{0.38f, -0.07f, -0.045236f}, {0.95448f, -0.298275f, 0.0f}},
        {{0.38f, -0.12f, 0.045236f}, {0.932005f, -0.362446f, 0.0f}},
        {{0.38f, -0.12f, -0.045236f}, {0.932005f, -0.362446f, 0.0f}},
        {{0.345f, -0.16f, 0.045236f}, {0.752577f, -0.658505f, 0.0f}},
        {{0.345f, -0.16f, -0.045236f}, {0.752577f, -0.658505f, 0.0f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{0.405f, -0.04f, 0.045f}, {0.0f, 0.007883f, 0.999969f}},
        {{-0.405f, -0.04f, 0.045f}, {0.0f, 0.007883f, 0.999969f}},
        {{-0.38f, -0.07f, 0.045236f}, {0.0f, 0.002956f, 0.999996f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{-0.405f, -0.04f, -0.045f}, {0.0f, 0.007883f, -0.999969f}},
        {{0.405f, -0.04f, -0.045f}, {0.0f, 0.007883f, -0.999969f}},
        {{0.38f, -0.07f, -0.045236f}, {0.0f, 0.002956f, -0.999996f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{-0.405f, -0.04f, 0.045f}, {-0.768221f, -0.640185f, 0.0f}},
        {{-0.405f, -0.04f, -0.045f}, {-0.768221f, -0.640185f, 0.0f}},
        {{-0.38f, -0.07f, -0.045236f}, {-0.95448f, -0.298275f, 0.0f}},
    }},
    {TiePrimitive::kTriangle, 3, {
        {{0.405f, -0.04f, -0.045f}, {0.768221f, -0.640185f, 0.0f}},
        {{0.405f, -0.04f, 0.045f}, {0.768221f, -0.640185f, 0.0f}},
        {{0.38f, -0.07f, 0.045236f}, {0.95448f, -0.298275f, 0.0f}},
    }},
};
// Each of the four sides has three bands, from y = -0.04 through -0.07 and -0.12 to -0.16, which
// take six triangles. A 7-corner strip gives five of them, and the matching triangle at the end of
// the table adds the missing half of the top band. Top and bottom stay open. The upper edge at y =
// -0.04 meets the underside of the crossbar when both are added under the same transform, so the
// two heights have to change together.
const TieTable kSchwarzkopfLoopingBoxBracket{kSchwarzkopfLoopingBoxBracketPrimitives};
// Corners are copied as they stand, without checking the count against the kind. The count must be
// 3 for a triangle and 4 for a quad, and at most 8, the size of the corner array; a smaller
// initialiser list leaves the remaining corners zero, so too high a count would pull in points at
// the origin. An empty table adds nothing. Passing the table by value copies just the span, not
// the primitives.
void addTieTable(TriMeshCreationObject& builder, TieTable table) {
    for (const TiePrimitive& primitive : table) {
        for (int i = 0; i < primitive.count; ++i) {
            const TieCorner& c = primitive.corners[i];
            // The normal goes in before the position because the builder pairs a new vertex with
            // the normal set last; the other order would shift the normals by one corner.
            builder.setNormal(vx3d::Vector3(c.normal[0], c.normal[1], c.normal[2]));
            builder.addVertexAt(vx3d::Vector3(c.position[0], c.position[1], c.position[2]));
        }
        // The primitive is closed after its last corner, since the close calls refer to the
        // vertices just added. A new kind needs its own case, or its vertices would go in without
        // a face.
        switch (primitive.kind) {
        case TiePrimitive::kStrip:
            // A strip is the one kind whose length varies, so its count is passed on: 8 corners
            // make 6 triangles, 5 make 3.
            builder.addTriangleStrip(primitive.count);
            break;
        case TiePrimitive::kTriangle:
            builder.closeTriangle();
            break;
        case TiePrimitive::kQuad:
            // The four corners must follow the outline in turn; a zigzag order as in a strip would
            // fold the quad over itself.
            builder.closeQuad();
            break;
        }
    }
}

// The half depth must be positive: zero flattens the top and bottom, and a negative value swaps
// the places of the front and back and turns the winding of the top and bottom against their
// normals. A value of 0.045 gives a bar 0.09 m deep, about that of the looping box's bracket. The
// builder is left with the upward normal set.
void addSchwarzkopfCrossbar(TriMeshCreationObject& builder, float halfDepth) {
    using vx3d::Vector3;
    // Half sizes about the tie frame's origin: 0.45 gives the 0.9 m length and 0.04 the 0.08 m
    // height.
    const float x = 0.45f;
    const float y = 0.04f;
    const float z = halfDepth;
    builder.setNormal(Vector3(0.0f, -1.0f, 0.0f));
    // The corner order has to agree with the normal set just before. Here the first edge runs
    // along -x and the next along -z, and their cross product points along -y, outward from the
    // underside.
    builder.addQuad(Vector3(x, -y, z), Vector3(-x, -y, z), Vector3(-x, -y, -z), Vector3(x, -y, -z));
    builder.setNormal(Vector3(0.0f, 0.0f, 1.0f));
    builder.addQuad(Vector3(-x, y, z), Vector3(-x, -y, z), Vector3(x, -y, z), Vector3(x, y, z));
    builder.setNormal(Vector3(0.0f, 0.0f, -1.0f));
    builder.addQuad(Vector3(x, -y, -z), Vector3(-x, -y, -z), Vector3(-x, y, -z), Vector3(x, y, -z));
    builder.setNormal(Vector3(0.0f, 1.0f, 0.0f));
    builder.addQuad(Vector3(-x, y, -z), Vector3(-x, y, z), Vector3(x, y, z), Vector3(x, y, -z));
}
