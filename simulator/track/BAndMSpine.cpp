/*
 * Sweeps a square box along the track centre line and picks the tie model file that goes with it.
 * buildBAndMSpine decides at which distances and heights profiles stand, addBAndMSpineProfile
 * turns each into four world points, and one of the two join functions connects neighbouring
 * profiles into faces. The point vector is the only thing passed between these steps, and it holds
 * nothing but whole groups of four corners in sweep order.
 */
#include "simulator/track/BAndMSpine.h"

#include "engine/math/Matrix4.h"
#include "engine/render/TriMeshCreationObject.h"
#include "model/document/TrackDocument.h"
#include "simulator/geometry/FrameHelpers.h"
#include "simulator/track/RenderSegment.h"

namespace {

using vx3d::Vector3;

constexpr int kCorners = 4;
constexpr float kBAndMSpineSide = 0.52f;
constexpr double kMinSpineLength = 0.001;

// The corner index wraps, so side 3 asked for i + 1 gets corner 0 and closes the box.
const Vector3& corner(const std::vector<Vector3>& points, size_t profile, int i) {
    return points[profile * kCorners + static_cast<size_t>(i % kCorners)];
}

} // namespace

void addBAndMSpineProfile(std::vector<Vector3>& points, const TrackDocument& document, double distance, float side,
                          float centre) {
    vx3d::Matrix4 frame;
    // A distance without a frame adds no corners at all rather than some of them, which keeps the
    // point count a multiple of four; the join then bridges straight to the next profile.
    if (!document.spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr)) {
        return;
    }
    const float h = side * 0.5f;
    // With side 0.52 and centre -0.48, h is 0.26, so x is +-0.26 and y runs from -0.74 to -0.22.
    // The order goes round the square, making sides 0 to 3 the +x face, the top, the -x face and
    // the bottom; both join functions rely on it for their winding.
    const float corners[kCorners][2] = {{h, centre - h}, {h, centre + h}, {-h, centre + h}, {-h, centre - h}};
    for (const auto& c : corners) {
        points.push_back(frame.transformPoint(Vector3(c[0], c[1], 0.0f)));
    }
}

void joinBAndMSpineTriangles(TriMeshCreationObject& builder, const std::vector<Vector3>& points) {
    if (points.size() < 2 * kCorners) {
        return;
    }
    const size_t profiles = points.size() / kCorners;
    for (int i = 0; i < kCorners; ++i) {
        for (size_t k = 0; k + 1 < profiles; ++k) {
            const Vector3& p0 = corner(points, k, i);
            const Vector3& p1 = corner(points, k, i + 1);
            const Vector3& q0 = corner(points, k + 1, i);
            const Vector3& q1 = corner(points, k + 1, i + 1);
            // Both triangles share the diagonal p0 to q1 and run the same way round, so their
            // normals point to the same side. The normal is set before the vertices that use it.
            builder.setNormalFromTriangle(p1, p0, q1);
            builder.addTriangle(p1, p0, q1);
            builder.setNormalFromTriangle(q1, p0, q0);
            builder.addTriangle(q1, p0, q0);
        }
    }
}

void joinBAndMSpineStrips(TriMeshCreationObject& builder, const std::vector<Vector3>& points, bool startFace,
                          bool endFace) {
    if (points.size() < 2 * kCorners) {
        return;
    }
    const size_t profiles = points.size() / kCorners;
    for (int i = 0; i < kCorners; ++i) {
        // No triangle ends at the first two vertices of a strip, so they borrow the normal of the
        // side's first triangle.
        builder.setNormalFromTriangle(corner(points, 0, i + 1), corner(points, 0, i), corner(points, 1, i + 1));
        builder.addVertexAt(corner(points, 0, i + 1));
        builder.addVertexAt(corner(points, 0, i));
        for (size_t k = 1; k < profiles; ++k) {
            const Vector3& before = corner(points, k - 1, i);
            builder.setNormalFromTriangle(corner(points, k - 1, i + 1), before, corner(points, k, i + 1));
            builder.addVertexAt(corner(points, k, i + 1));
            builder.setNormalFromTriangle(corner(points, k, i + 1), before, corner(points, k, i));
            builder.addVertexAt(corner(points, k, i));
        }
        // Each profile gave this side two vertices: three profiles make a strip of 6 vertices, or
        // 4 triangles.
        builder.addTriangleStrip(static_cast<int>(2 * profiles));
    }
    if (startFace) {
        builder.setNormalFromTriangle(corner(points, 0, 0), corner(points, 0, 1), corner(points, 0, 2));
        builder.addQuad(corner(points, 0, 0), corner(points, 0, 1), corner(points, 0, 2), corner(points, 0, 3));
    }
    if (endFace) {
        const size_t last = profiles - 1;
        // The corners run in the opposite order to the start face, which turns this quad the other
        // way.
        builder.setNormalFromTriangle(corner(points, last, 3), corner(points, last, 2), corner(points, last, 1));
        builder.addQuad(corner(points, last, 3), corner(points, last, 2), corner(points, last, 1),
                        corner(points, last, 0));
    }
}

void buildBAndMSpine(TriMeshCreationObject& builder, const TrackDocument& document, int kind, double a, double b,
                     double step, float centre, float lowering, bool rampAtStart, bool rampAtEnd) {
    const double length = b - a;
    // Written as a negated comparison so that a reversed range and a NaN length are turned away
    // too.
    if (!(length > kMinSpineLength)) {
        return;
    }
    // Clearing the lowering along with the ramps matters: without it the whole spine would sit low
    // and meet its unlowered neighbours with a step.
    if (rampAtStart && rampAtEnd && length < kBAndMShortestDoubleRamp) {
        rampAtStart = false;
        rampAtEnd = false;
        lowering = 0.0f;
    }
    const float lowered = centre + lowering;
    std::vector<Vector3> points;
    // Only one ramp can still be set here, since a spine keeping both is at least 2.52 m long.
    // Testing rampAtStart alone therefore settles which end is high.
    if (length <= kBAndMRampLength && (rampAtStart || rampAtEnd)) {
        addBAndMSpineProfile(points, document, a, kBAndMSpineSide, rampAtStart ? centre : lowered);
        addBAndMSpineProfile(points, document, b, kBAndMSpineSide, rampAtStart ? lowered : centre);
    } else {
        // The lowered stretch lies between s and t. For a = 10, b = 16 and both ramps it runs from
        // 11.2 to 14.8, and the single profiles at 10 and 16 stand at the normal height, so each
        // ramp is one straight section.
        const double s = rampAtStart ? a + kBAndMRampLength : a;
        const double t = rampAtEnd ? b - kBAndMRampLength : b;
        if (rampAtStart) {
            addBAndMSpineProfile(points, document, a, kBAndMSpineSide, centre);
        }
        int count = 0;
        double d = 0.0;
        computeStepCount(s, t, step, count, d);
        // The bound is inclusive because count steps need count + 1 profiles.
        for (int i = 0; i <= count; ++i) {
            addBAndMSpineProfile(points, document, s + i * d, kBAndMSpineSide, lowered);
        }
        if (rampAtEnd) {
            addBAndMSpineProfile(points, document, b, kBAndMSpineSide, centre);
        }
    }
    // Any kind other than kSpineStrips gives separate triangles. The ends stay open in both cases.
    if (kind == kSpineStrips) {
        joinBAndMSpineStrips(builder, points, false, false);
    } else {
        joinBAndMSpineTriangles(builder, points);
    }
}

// Level 2 with atStart and lowered gives "update16/bandm/bmtie_lowered_start_good.3DS".
std::string bAndMTieFile(int tieLevel, bool atStart, bool atEnd, bool lowered) {
    const char* place = atStart ? (lowered ? "lowered_start" : "start")
                        : atEnd ? (lowered ? "lowered_end" : "end")
                                : (lowered ? "lowered" : "standard");
    const char* quality = tieLevel == 1 ? "best" : tieLevel == 2 ? "good" : "normal";
    return std::string("update16/bandm/bmtie_") + place + "_" + quality + ".3DS";
}

void addBAndMTieModel(TriMeshCreationObject& builder, int tieLevel, bool atStart, bool atEnd, bool lowered) {
    RenderSegment::addTieFromFile(builder, bAndMTieFile(tieLevel, atStart, atEnd, lowered));
}
