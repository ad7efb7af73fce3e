/*
 * Builds a piece of two-rail track once and then only draws it: the constructor makes the rail
 * tubes and one display list of ties, and draw hands both to a shared drawing helper. buildTie
 * emits the geometry of a single tie, as a bar or a brace, through addGerstlauerBeam. The shape is
 * held by reference, so it must outlive the segment.
 */
#include "simulator/track/GerstlauerSegment.h"

#include "engine/render/TriMeshCreationObject.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

using vx3d::Vector3;

// The corners of an axis-aligned bar in the beam order.
void barCorners(Vector3 (&c)[8], float x0, float x1, float y0, float y1, float z0, float z1) {
    // Each range must come low end first: swapping the ends of one would turn the normals computed
    // from these corners inward.
    c[0] = Vector3(x1, y1, z1);
    c[1] = Vector3(x0, y1, z1);
    c[2] = Vector3(x1, y0, z1);
    c[3] = Vector3(x0, y0, z1);
    c[4] = Vector3(x1, y0, z0);
    c[5] = Vector3(x0, y0, z0);
    c[6] = Vector3(x1, y1, z0);
    c[7] = Vector3(x0, y1, z0);
}

// The 1200's diagonal brace: 0.08 m wide, from x = 0.41 .. 0.49 at z = -0.38 to
// x = -0.49 .. -0.41 at z = +0.38.
void addBrace(TriMeshCreationObject& builder) {
    const float top = 0.013f;
    const float bottom = -0.053f;
    // Even entries lie at the z = -0.38 end and odd ones at +0.38, so each quad runs the brace's
    // full length and the two ends stay open.
    const Vector3 corners[8] = {{0.49f, top, -0.38f},    {-0.41f, top, 0.38f},    {0.49f, bottom, -0.38f},
                                {-0.41f, bottom, 0.38f}, {0.41f, bottom, -0.38f}, {-0.49f, bottom, 0.38f},
                                {0.41f, top, -0.38f},    {-0.49f, top, 0.38f}};
    addGerstlauerBeam(builder, corners);
}

} // namespace

void addGerstlauerBeam(TriMeshCreationObject& builder, const Vector3 (&c)[8]) {
    // Quad q of the strip has the corners 2q, 2q + 1, 2q + 3, 2q + 2 (mod 8); these three run
    // counter-clockwise seen from outside.
    const auto quadNormal = [&](int q) {
        builder.setNormalFromTriangle(c[(2 * q) % 8], c[(2 * q + 1) % 8], c[(2 * q + 3) % 8]);
    };
    quadNormal(0);
    for (int i = 0; i < 10; ++i) {
        // Quad q ends at vertex 2q + 3, so 5, 7 and 9 finish quads 1, 2 and 3.
        if (i == 5) {
            quadNormal(1);
        } else if (i == 7) {
            quadNormal(2);
        } else if (i == 9) {
            quadNormal(3);
        }
        // Vertices 8 and 9 repeat corners 0 and 1, which closes the strip around the beam.
        builder.addVertexAt(c[i % 8]);
    }
    builder.addQuadStrip(10);
}

GerstlauerSegment::GerstlauerSegment(const GerstlauerShape& shape, TrackDocument* document, double ringStep,
                                     double start, double end, uint32_t mainColour, uint32_t railColour,
                                     uint32_t tieColour, uint32_t pieceFlags, MeshExporter* exporter, bool crossTies)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags), shape(shape) {
    buildRailSets(*this, rails, start, end, ringStep, shape.railRadius, shape.railOffset, exporter);
    // An even number of intervals: every stretch starts and ends with an even (bar) tie.
    tieList = placeTies(positionNormalFormat(), start, end, shape.tieSpacing, 1, kEvenTieCount, shape.tieMargin, crossTies ? 1u : 0u,
                        exporter);
}

GerstlauerSegment::~GerstlauerSegment() { deleteDisplayList(tieList); }

void GerstlauerSegment::buildTie(TriMeshCreationObject& builder, int, int tieIndex, int tieCount, double, double,
                                 uint32_t tieFlags) {
    const bool crossTies = tieFlags != 0 && shape.braces;
    if (tieIndex % 2 != 0) {
        if (crossTies) {
            addBrace(builder);
        }
        // Without braces an odd tie adds nothing but still uses up an index, so the bars stand two
        // tie spacings apart.
        return;
    }
    const bool first = tieIndex == 0;
    // This needs an odd tie count: of 5 ties the last, 4, is a bar, while of 4 ties the last, 3,
    // has already returned above.
    const bool last = tieIndex == tieCount - 1;
    Vector3 corners[8];
    const float x = shape.barHalfWidth;
    if (shape.tallEndBars && first) {
        barCorners(corners, -x, x, -0.07f, 0.05f, -0.1203f, -0.0003f);
    } else if (shape.tallEndBars && last) {
        barCorners(corners, -x, x, -0.07f, 0.05f, 0.0003f, 0.1203f);
    } else {
        barCorners(corners, -x, x, shape.barBottom, shape.barTop, -shape.barHalfDepth, shape.barHalfDepth);
    }
    addGerstlauerBeam(builder, corners);
}

void GerstlauerSegment::draw(SimCamera* camera) { drawFlatTiesAndRails(*this, tieList, rails, *camera); }
