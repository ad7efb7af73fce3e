#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/document/TrackRunShaping.h"
#include "model/tests/SplineFixture.h"
#include "model/track/BezrVertex.h"
#include "model/track/SplineResampler.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

constexpr int kVertices = 12;

// A bumpy ring of twelve vertices, radius and height changing from vertex to vertex, every
// third vertex carrying a relative roll: neither smoothing nor straightening leaves it as it is.
void buildBumpyTrack(TrackDocument& document, bool closed) {
    std::vector<LayoutVertex> layout = circleLayout(kVertices, 50.0f, 10.0f);
    for (int i = 0; i < kVertices; ++i) {
        LayoutVertex& v = layout[static_cast<size_t>(i)];
        const float widen = i % 2 == 0 ? 1.0f : 1.2f;
        v.position = Vector3(v.position.x * widen, 10.0f + 4.0f * std::sin(i * 1.3f), v.position.z * widen);
        v.roll = 0.3 * std::sin(i * 0.8);
    }
    buildTrackLayout(document, layout, closed);
    for (int i = 0; i < document.spline().getVertexCount(); ++i) {
        document.spline().getVertex(i)->setRelativeRoll(i % 3 == 1);
    }
    resampleSpline(document.spline().getRing(), 1);
}

struct ShapingCase {
    const char* name;
    void (*shape)(TrackDocument&, int, int);
    bool closed;
    int first;
    int count;
};

// A detached copy of a segment's sampling, to compare with after re-sampling the track.
std::unique_ptr<BezrSegment> copySampling(const BezrSegment& segment) {
    auto copy = std::make_unique<BezrSegment>();
    copy->nodes = segment.nodes;
    copy->length = segment.length;
    copy->endRoll = segment.endRoll;
    return copy;
}

} // namespace

// The shaping moves many points but samples each segment once at the end: every segment must
// hold the nodes a full re-sampling of the new points gives, none left as it was before.
TEST(TrackRunShaping, EverySegmentEndsSampledForTheNewPoints) {
    const ShapingCase cases[] = {
        {"smoothing inside an open track", smoothTrackRun, false, 2, 5},
        {"smoothing across the closing point", smoothTrackRun, true, 9, 6},
        {"smoothing a whole circuit", smoothTrackRun, true, 0, kVertices},
        {"straightening inside an open track", straightenTrackRun, false, 1, 4},
        {"straightening across the closing point", straightenTrackRun, true, 10, 4},
    };
    for (const ShapingCase& c : cases) {
        TrackDocument document;
        buildBumpyTrack(document, c.closed);
        std::vector<Vector3> before;
        for (int i = 0; i < document.spline().getVertexCount(); ++i) {
            before.push_back(document.spline().getVertex(i)->getControlPoint2());
        }
        c.shape(document, c.first, c.count);
        int moved = 0;
        for (int i = 0; i < document.spline().getVertexCount(); ++i) {
            moved +=
                Vector3::difference(document.spline().getVertex(i)->getControlPoint2(), before[static_cast<size_t>(i)])
                            .length() > 1e-3
                    ? 1
                    : 0;
        }
        EXPECT_GE(moved, 2) << c.name;
        std::vector<std::unique_ptr<BezrSegment>> shaped;
        for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
            shaped.push_back(copySampling(*document.spline().getSegment(i)));
        }
        resampleSpline(document.spline().getRing(), 1);
        for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
            EXPECT_FALSE(document.spline().getSegment(i)->isResamplingHeld()) << c.name;
            expectSameNodes(*document.spline().getSegment(i), *shaped[static_cast<size_t>(i)], i);
        }
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << c.name;
            return;
        }
    }
}
