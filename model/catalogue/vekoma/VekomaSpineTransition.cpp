/*
 * Builds the mesh of the piece that joins a single spine to a double one: an upright cross plate
 * at z = 0, two flat forks on its +z side and two pointed gussets on its -z side. The faces are
 * listed one by one in local coordinates and grouped by normal, which is set on the builder before
 * the faces that use it. Corners are repeated for each face instead of shared, so every face keeps
 * its own flat normal and the edges stay sharp. The shape is symmetric in x and in y, so a changed
 * corner usually has mirrored partners to change too.
 */
#include "model/catalogue/vekoma/VekomaSpineTransition.h"

#include <initializer_list>

#include "engine/render/TriMeshCreationObject.h"
#include "model/catalogue/geometry/PlainRenderObject.h"

using vx3d::Vector3;

namespace {

// addTriangleStrip is told only a count, so the points must be added directly before it with
// nothing in between. A strip of n points makes n - 2 triangles, for example 4 from 6, each
// sharing an edge with the one before.
void strip(TriMeshCreationObject& builder, std::initializer_list<Vector3> points) {
    for (const Vector3& point : points) {
        builder.addVertexAt(point);
    }
    builder.addTriangleStrip(static_cast<int>(points.size()));
}

void tri(TriMeshCreationObject& builder, const Vector3& a, const Vector3& b, const Vector3& c) {
    builder.addTriangle(a, b, c);
}

void quad(TriMeshCreationObject& builder, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    builder.addQuad(a, b, c, d);
}

} // namespace

// The first three corners of a face run counter-clockwise when seen from the side its normal
// points to. Keep that order when editing, or the winding and the normal will disagree.
void addVekomaSpineTransitionFaces(TriMeshCreationObject& b) {
    const Vector3 up(0.0f, 1.0f, 0.0f), down(0.0f, -1.0f, 0.0f);

    // Top of the cross plate and the upper fork.
    b.setNormal(up);
    // These four triangles cover only part of the top: the fork's +x prong, a sliver beside the
    // notch and the rest of the plate's edge are added separately further down.
    strip(b, {{0.405f, 0.185f, 0.02f}, {0.405f, 0.185f, -0.02f}, {0.245f, 0.185f, 0.02f}, {-0.245f, 0.185f, 0.02f},
              {-0.02f, 0.185f, 0.24f}, {-0.245f, 0.185f, 0.34f}});
    // Bottom of the cross plate and the lower fork; underside of the upper fork.
    b.setNormal(down);
    strip(b, {{-0.405f, -0.185f, 0.02f}, {-0.405f, -0.185f, -0.02f}, {-0.245f, -0.185f, 0.02f},
              {0.405f, -0.185f, -0.02f}, {0.245f, -0.185f, 0.02f}, {0.405f, -0.185f, 0.02f}});
    b.setNormal(down);
    // Six points are enough for the whole fork outline: prongs reaching z = 0.34 at x = 0.245 and
    // -0.245, with the notch between them going back to z = 0.24.
    strip(b, {{0.245f, -0.185f, 0.34f}, {0.02f, -0.185f, 0.24f}, {0.245f, -0.185f, 0.02f}, {-0.02f, -0.185f, 0.24f},
              {-0.245f, -0.185f, 0.02f}, {-0.245f, -0.185f, 0.34f}});
    b.setNormal(down);
    strip(b, {{0.245f, 0.165f, 0.34f}, {0.02f, 0.165f, 0.24f}, {0.245f, 0.165f, 0.02f}, {-0.02f, 0.165f, 0.24f},
              {-0.245f, 0.165f, 0.02f}, {-0.245f, 0.165f, 0.34f}});
    // Top of the lower fork.
    b.setNormal(up);
    // One point fewer than the underside, so the +x prong is missing here and is closed by a
    // single triangle later.
    strip(b, {{0.02f, -0.165f, 0.24f}, {0.245f, -0.165f, 0.02f}, {-0.02f, -0.165f, 0.24f}, {-0.245f, -0.165f, 0.02f},
              {-0.245f, -0.165f, 0.34f}});
    // The gussets towards the single spine: top and bottom of the upper, then of the lower.
    b.setNormal(up);
    // From the tip at z = -0.45 the gusset widens to x = 0.395 on both sides at z = -0.04, then
    // runs straight to the plate's face at z = -0.02. It is 0.02 thick, from y = 0.12 to 0.14.
    strip(b, {{0.0f, 0.14f, -0.45f}, {-0.395f, 0.14f, -0.04f}, {0.395f, 0.14f, -0.04f}, {-0.395f, 0.14f, -0.02f},
              {0.395f, 0.14f, -0.02f}});
    b.setNormal(down);
    strip(b, {{0.395f, 0.12f, -0.02f}, {-0.395f, 0.12f, -0.02f}, {0.395f, 0.12f, -0.04f}, {-0.395f, 0.12f, -0.04f},
              {0.0f, 0.12f, -0.45f}});
    b.setNormal(down);
    strip(b, {{0.395f, -0.14f, -0.02f}, {-0.395f, -0.14f, -0.02f}, {0.395f, -0.14f, -0.04f},
              {-0.395f, -0.14f, -0.04f}, {0.0f, -0.14f, -0.45f}});
    b.setNormal(up);
    strip(b, {{0.0f, -0.12f, -0.45f}, {-0.395f, -0.12f, -0.04f}, {0.395f, -0.12f, -0.04f},
              {-0.395f, -0.12f, -0.02f}, {0.395f, -0.12f, -0.02f}});
    // What the strips leave open on the upward faces.
    b.setNormal(up);
    // The first two triangles finish the upper fork's top at y = 0.185, the third the lower fork's
    // top at y = -0.165.
    tri(b, {0.245f, 0.185f, 0.34f}, {0.245f, 0.185f, 0.02f}, {0.02f, 0.185f, 0.24f});
    tri(b, {0.02f, 0.185f, 0.24f}, {0.245f, 0.185f, 0.02f}, {-0.02f, 0.185f, 0.24f});
    tri(b, {0.02f, -0.165f, 0.24f}, {0.245f, -0.165f, 0.34f}, {0.245f, -0.165f, 0.02f});
    b.setNormal(up);
    quad(b, {-0.405f, 0.185f, 0.02f}, {-0.245f, 0.185f, 0.02f}, {0.405f, 0.185f, -0.02f}, {-0.405f, 0.185f, -0.02f});
    // The plate's fork side and the notch's ends.
    b.setNormal({0.0f, 0.0f, 1.0f});
    // Spans the full plate, including where the forks meet it. The forks therefore have no end
    // faces of their own at z = 0.02, and the gussets none at z = -0.02.
    quad(b, {-0.405f, -0.185f, 0.02f}, {0.405f, -0.185f, 0.02f}, {0.405f, 0.185f, 0.02f}, {-0.405f, 0.185f, 0.02f});
    quad(b, {0.02f, -0.165f, 0.24f}, {-0.02f, -0.165f, 0.24f}, {-0.02f, -0.185f, 0.24f}, {0.02f, -0.185f, 0.24f});
    quad(b, {0.02f, 0.185f, 0.24f}, {-0.02f, 0.185f, 0.24f}, {-0.02f, 0.165f, 0.24f}, {0.02f, 0.165f, 0.24f});
    // The +x ends.
    b.setNormal({1.0f, 0.0f, 0.0f});
    quad(b, {0.245f, -0.165f, 0.02f}, {0.245f, -0.165f, 0.34f}, {0.245f, -0.185f, 0.34f}, {0.245f, -0.185f, 0.02f});
    quad(b, {0.245f, 0.165f, 0.02f}, {0.245f, 0.185f, 0.02f}, {0.245f, 0.185f, 0.34f}, {0.245f, 0.165f, 0.34f});
    quad(b, {0.405f, 0.185f, -0.02f}, {0.405f, 0.185f, 0.02f}, {0.405f, -0.185f, 0.02f}, {0.405f, -0.185f, -0.02f});
    quad(b, {0.395f, 0.14f, -0.04f}, {0.395f, 0.14f, -0.02f}, {0.395f, 0.12f, -0.02f}, {0.395f, 0.12f, -0.04f});
    quad(b, {0.395f, -0.14f, -0.04f}, {0.395f, -0.12f, -0.04f}, {0.395f, -0.12f, -0.02f}, {0.395f, -0.14f, -0.02f});
    // The -x ends.
    b.setNormal({-1.0f, 0.0f, 0.0f});
    quad(b, {-0.245f, -0.165f, 0.34f}, {-0.245f, -0.165f, 0.02f}, {-0.245f, -0.185f, 0.02f}, {-0.245f, -0.185f, 0.34f});
    quad(b, {-0.405f, 0.185f, 0.02f}, {-0.405f, 0.185f, -0.02f}, {-0.405f, -0.185f, -0.02f}, {-0.405f, -0.185f, 0.02f});
    quad(b, {-0.245f, 0.185f, 0.34f}, {-0.245f, 0.185f, 0.02f}, {-0.245f, 0.165f, 0.02f}, {-0.245f, 0.165f, 0.34f});
    quad(b, {-0.395f, 0.14f, -0.02f}, {-0.395f, 0.14f, -0.04f}, {-0.395f, 0.12f, -0.04f}, {-0.395f, 0.12f, -0.02f});
    quad(b, {-0.395f, -0.14f, -0.02f}, {-0.395f, -0.12f, -0.02f}, {-0.395f, -0.12f, -0.04f}, {-0.395f, -0.14f, -0.04f});
    // The plate's single-spine side.
    b.setNormal({0.0f, 0.0f, -1.0f});
    quad(b, {-0.405f, 0.185f, -0.02f}, {0.405f, 0.185f, -0.02f}, {0.405f, -0.185f, -0.02f}, {-0.405f, -0.185f, -0.02f});
    // The slanted edges: the gussets' outer edges and the notch's sides.
    b.setNormal({0.720158f, 0.0f, -0.69381f});
    // The normal follows from the edge: it runs 0.395 in x and 0.41 in z, a length of about
    // 0.5693, and 0.41 / 0.5693 and 0.395 / 0.5693 give 0.7202 and 0.6938. Moving these corners
    // means working it out again.
    quad(b, {0.395f, 0.14f, -0.04f}, {0.395f, 0.12f, -0.04f}, {0.0f, 0.12f, -0.45f}, {0.0f, 0.14f, -0.45f});
    quad(b, {0.395f, -0.14f, -0.04f}, {0.0f, -0.14f, -0.45f}, {0.0f, -0.12f, -0.45f}, {0.395f, -0.12f, -0.04f});
    // Same method for the notch's side, which runs 0.225 in x and 0.1 in z: divided by its length
    // of about 0.2462, that gives 0.9138 and 0.4061.
    b.setNormal({-0.406138f, 0.0f, 0.913812f});
    quad(b, {0.245f, 0.185f, 0.34f}, {0.02f, 0.185f, 0.24f}, {0.02f, 0.165f, 0.24f}, {0.245f, 0.165f, 0.34f});
    quad(b, {0.245f, -0.165f, 0.34f}, {0.02f, -0.165f, 0.24f}, {0.02f, -0.185f, 0.24f}, {0.245f, -0.185f, 0.34f});
    b.setNormal({-0.720158f, 0.0f, -0.69381f});
    quad(b, {0.0f, 0.14f, -0.45f}, {0.0f, 0.12f, -0.45f}, {-0.395f, 0.12f, -0.04f}, {-0.395f, 0.14f, -0.04f});
    quad(b, {0.0f, -0.14f, -0.45f}, {-0.395f, -0.14f, -0.04f}, {-0.395f, -0.12f, -0.04f}, {0.0f, -0.12f, -0.45f});
    b.setNormal({0.406138f, 0.0f, 0.913812f});
    quad(b, {-0.02f, -0.165f, 0.24f}, {-0.245f, -0.165f, 0.34f}, {-0.245f, -0.185f, 0.34f}, {-0.02f, -0.185f, 0.24f});
    quad(b, {-0.02f, 0.185f, 0.24f}, {-0.245f, 0.185f, 0.34f}, {-0.245f, 0.165f, 0.34f}, {-0.02f, 0.165f, 0.24f});
}

// Hands the face function over as a callback, so the shape stays independent of colour and
// placement, which are passed separately.
VX3DRenderObject* buildVekomaSpineTransition(uint32_t colour, const vx3d::Matrix4& frame) {
    return buildPlainRenderObject(colour, frame, false, addVekomaSpineTransitionFaces);
}
