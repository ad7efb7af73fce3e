/*
 * Lays out flat strips that together look like an H or an L beam and, on request, turns them into
 * a finished render object. The two ends of the beam each get a frame, and a strip joins two
 * cross-section points in the start frame to the same points in the end frame. The add functions
 * only append quads, so several beams can share one builder, while the build functions use a
 * builder of their own and compile it.
 */
#include "simulator/scenery/SteelBeams.h"

#include "engine/math/Matrix4.h"
#include "engine/render/BuilderRenderObject.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DScene.h"
#include "model/support/BeamGeometry.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr float kSharedArrayProximity = 42.0f;

struct BeamFrames {
    Matrix4 start;
    Matrix4 end;
};

// The roll is fixed at 0 and the two optional outputs are passed as null, because the strips need
// only the end frames.
BeamFrames framesOf(const Vector3& from, const Vector3& to) {
    BeamFrames frames;
    computeBeamTransform(from, to, 0.0f, &frames.start, &frames.end, nullptr, nullptr);
    return frames;
}

// One strip from cross-section point a to b along the beam, seen from both sides.
void addStrip(TriMeshCreationObject& builder, const BeamFrames& f, float ax, float ay, float bx, float by) {
    // The corners run a, b at the start, then b, a at the end, which goes once round the strip.
    // Adding them in reverse gives the opposite winding and normal for the back.
    const Vector3 p0 = f.start.transformPoint(Vector3(ax, ay, 0.0f));
    const Vector3 p1 = f.start.transformPoint(Vector3(bx, by, 0.0f));
    const Vector3 p2 = f.end.transformPoint(Vector3(bx, by, 0.0f));
    const Vector3 p3 = f.end.transformPoint(Vector3(ax, ay, 0.0f));
    builder.addQuadWithNormal(p0, p1, p2, p3);
    builder.addQuadWithNormal(p3, p2, p1, p0);
}

VX3DRenderObject* compile(uint32_t colour, const TriMeshCreationObject& builder) {
    return compileShinyBuilderMesh(builder, colour, false, true, kSharedArrayProximity);
}

VX3DVertexFormat positionNormal() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return format;
}

} // namespace

void addHBeamQuads(TriMeshCreationObject& builder, const Vector3& from, const Vector3& to, float h, float w) {
    const BeamFrames f = framesOf(from, to);
    // With h = 0.3 and w = 0.2 the web runs from y = 0.15 to -0.15 at x = 0, and the plates run
    // from x = -0.1 to 0.1.
    addStrip(builder, f, 0.0f, h / 2.0f, 0.0f, -h / 2.0f);
    addStrip(builder, f, -w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f);
    addStrip(builder, f, -w / 2.0f, -h / 2.0f, w / 2.0f, -h / 2.0f);
}

void addLBeamQuads(TriMeshCreationObject& builder, const Vector3& from, const Vector3& to, float h, float w) {
    const BeamFrames f = framesOf(from, to);
    addStrip(builder, f, -w / 2.0f, h / 2.0f, 0.0f, h / 2.0f);
    addStrip(builder, f, 0.0f, h / 2.0f, 0.0f, -h / 2.0f);
}

VX3DRenderObject* buildHBeam(uint32_t colour, const Vector3& from, const Vector3& to, float h, float w) {
    TriMeshCreationObject builder(positionNormal());
    addHBeamQuads(builder, from, to, h, w);
    return compile(colour, builder);
}

VX3DRenderObject* buildLBeam(uint32_t colour, const Vector3& from, const Vector3& to, float h, float w) {
    TriMeshCreationObject builder(positionNormal());
    addLBeamQuads(builder, from, to, h, w);
    return compile(colour, builder);
}
