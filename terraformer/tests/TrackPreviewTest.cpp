/*
 * Checks how a track's vertices become sampled curves and then preview sections made of frames and
 * rail points. Small straight tracks along -z are built by hand, so positions, distances and rolls
 * can be worked out on paper. Rebuilding a preview fills its sections in track order, each
 * starting from the orientation its predecessor ended with and drawing on a frame budget they
 * share. Single sections can also be evaluated again afterwards, which the budget and range checks
 * use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "terraformer/preview/TrackPreview.h"
#include "terraformer/track/TrackSampling.h"

namespace terraformer {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A vertex on the z axis whose handles lie a third of length behind and ahead along -z.
TrackVertex straightVertex(float z, float length, float roll = 0.0f, bool third = false) {
    // Two such vertices one length apart put the four control points at equal steps, for length 9
    // at 0, -3, -6 and -9. The curve then moves evenly with its parameter, so half the parameter
    // is half the distance.
    TrackVertex v;
    v.position = Vector3(0.0f, 2.0f, z);
    v.handleBefore = Vector3(0.0f, 2.0f, z + length / 3.0f);
    v.handleAfter = Vector3(0.0f, 2.0f, z - length / 3.0f);
    v.roll = roll;
    v.flags[2] = third;
    return v;
}

// An open straight track of one segment of length units along -z.
TrackImage straightTrack(float length, float startRoll = 0.0f, float endRoll = 0.0f, bool endThird = false,
                         int32_t style = 0) {
    TrackImage image;
    // The third flag is set on the end vertex alone, because a section's roll is governed by the
    // vertex it runs to.
    image.vertices = {straightVertex(0.0f, length, startRoll), straightVertex(-length, length, endRoll, endThird)};
    image.segmentCount = 1;
    image.styleId = style;
    return image;
}

// Elements 1 and 5 are the heights of the frame's local x and y axes, the sine and cosine of the
// roll on a level track. The result lies within -pi to pi, so whole turns are lost.
double rollOf(const PreviewFrame& frame) { return std::atan2(frame.transform[1], frame.transform[5]); }

// The angle brought into -pi .. pi.
double wrapped(double angle) { return std::remainder(angle, 2.0 * kPi); }

// The returned reference points into the caller's preview, not into the image, so a temporary
// image may be passed. It must not be used after the preview is rebuilt. Without a section, at(0)
// throws.
const PreviewSection& previewOf(const TrackImage& image, TrackPreview& preview) {
    rebuildTrackPreview(preview, image);
    EXPECT_TRUE(preview.ready);
    return preview.sections.at(0);
}

} // namespace

TEST(TrackSampling, EachSegmentGets101PointsFromItsVertexToTheNext) {
    TrackImage image = straightTrack(10.0f);
    sampleTrackSegments(image);
    ASSERT_EQ(image.segmentSamples.size(), 1u);
    ASSERT_EQ(image.segmentSamples[0].size(), 101u);
    EXPECT_EQ(image.segmentSamples[0].front(), image.vertices[0].position);
    EXPECT_EQ(image.segmentSamples[0].back(), image.vertices[1].position);
    // 101 points make 100 equal parameter steps, so point 50 is the middle of the 10 units.
    EXPECT_NEAR(image.segmentSamples[0][50].z, -5.0f, 1e-5f);

    // One vertex and one segment: the segment runs from vertex 0 back to it.
    TrackImage loop;
    loop.vertices = {straightVertex(0.0f, 30.0f)};
    // Both handles are replaced to open the loop out sideways. At the middle the curve's z is (0 +
    // 3 * -10 + 3 * -10 + 0) / 8 = -7.5, the value checked below.
    loop.vertices[0].handleAfter = Vector3(10, 2, -10);
    loop.vertices[0].handleBefore = Vector3(-10, 2, -10);
    loop.segmentCount = 1;
    loop.closed = true;
    sampleTrackSegments(loop);
    ASSERT_EQ(loop.segmentSamples.size(), 1u);
    EXPECT_EQ(loop.segmentSamples[0].front(), loop.vertices[0].position);
    EXPECT_EQ(loop.segmentSamples[0].back(), loop.vertices[0].position);
    EXPECT_NEAR(loop.segmentSamples[0][50].z, -7.5f, 1e-5f);
}

TEST(TrackPreview, AStraightSegmentGetsFramesAboutOneUnitApartInOneOrientation) {
    TrackPreview preview;
    const PreviewSection& section = previewOf(straightTrack(10.0f), preview);
    EXPECT_NEAR(section.length, 10.0f, 1e-3f);
    ASSERT_EQ(section.frameCount, static_cast<int>(section.frames.size()));
    // Eleven frames is the even case, at 0, 1 and so on up to 10. Steps slightly under a unit
    // leave a short remainder before the end and give twelve.
    ASSERT_GE(section.frames.size(), 10u);
    ASSERT_LE(section.frames.size(), 12u);
    for (size_t k = 1; k < section.frames.size(); ++k) {
        const float step = section.frames[k].distance - section.frames[k - 1].distance;
        if (k + 1 < section.frames.size()) {
            EXPECT_NEAR(step, 1.0f, 0.02f) << k;
        } else {
            // The closing step is whatever distance remains, so it has an upper bound but no lower
            // one.
            EXPECT_LE(step, 1.02f) << "the last frame stands at the end";
        }
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(section.frames[k].orientation[i], section.frames[0].orientation[i], 1e-4f) << k << " " << i;
        }
    }
    // Elements 12 to 14 of the matrix hold the position; 14 is z.
    EXPECT_NEAR(section.frames.back().transform[14], -10.0f, 1e-4f);
    EXPECT_NEAR(section.frames.back().distance, 10.0f, 1e-3f);
    // Forward is -z in the frame: local (0, 0, -1) points along the track.
    const Vector3 ahead = section.frames[0].orientation.transformVector(Vector3(0, 0, -1));
    EXPECT_NEAR(ahead.z, -1.0f, 1e-6f);
}

struct RollCase {
    const char* what;
    float length;
    float startRoll;
    float endRoll;
    bool endThird;
    size_t frames;       // 0: not checked
    double lastRoll;     // the last frame's roll, modulo a whole turn
    double middleRoll;   // NaN: not checked; otherwise the middle frame's roll
};

// Each case rolls a straight track from startRoll towards endRoll. With the third flag clear, the
// end vertex's roll is the target itself; with it set, the roll is added to the one carried in, so
// 0.3 and 0.5 end at 0.8. Whole turns are taken off the target first, and the middle roll shows
// this: 3 pi becomes pi and passes pi / 2 halfway, while an unreduced sweep would pass 1.5 pi,
// which reads as -pi / 2.
TEST(TrackPreview, FramesAndRollsFollowTheNextVertex) {
    // NaN marks a middle roll that is not checked. It never compares equal to itself, hence the
    // isnan test below.
    const double none = std::nan("");
    const RollCase cases[] = {
        {"under one unit", 0.6f, 0.0f, 0.0f, false, 2, 0.0, none},
        {"third flag clear: the vertex's roll", 10.0f, 0.3f, 1.2f, false, 0, 1.2, none},
        {"third flag clear, a roll two turns on", 10.0f, 0.0f, static_cast<float>(0.5 + 4.0 * kPi), false, 0, 0.5, 0.25},
        {"third flag set: added to the roll carried in", 10.0f, 0.3f, 0.5f, true, 0, 0.8, none},
        {"3 pi becomes pi", 10.0f, 0.0f, static_cast<float>(3.0 * kPi), false, 0, kPi, kPi / 2.0},
        {"-3 pi becomes -pi", 10.0f, 0.0f, static_cast<float>(-3.0 * kPi), false, 0, kPi, -kPi / 2.0},
    };
    for (const RollCase& c : cases) {
        TrackPreview preview;
        const PreviewSection& section = previewOf(straightTrack(c.length, c.startRoll, c.endRoll, c.endThird), preview);
        if (c.frames != 0) {
            EXPECT_EQ(section.frames.size(), c.frames) << c.what;
        }
        // The difference is wrapped, not the roll: at half a turn rounding decides between pi and
        // -pi, and those two are a whole turn apart.
        EXPECT_NEAR(wrapped(rollOf(section.frames.back()) - c.lastRoll), 0.0, 1e-4) << c.what;
        EXPECT_NEAR(rollOf(section.frames.front()), c.startRoll, 1e-5) << c.what;
        if (!std::isnan(c.middleRoll)) {
            const size_t n = section.frames.size();
            // An odd count is needed for one frame to stand exactly halfway, such as index 5 of
            // 11.
            ASSERT_EQ(n % 2, 1u) << c.what;
            EXPECT_NEAR(rollOf(section.frames[n / 2]), c.middleRoll, 1e-4) << c.what;
        }
    }
}

TEST(TrackPreview, EachSectionStartsFromTheLastFrameBeforeAndAClosedTrackEndsAtVertexZero) {
    TrackImage image;
    image.vertices = {straightVertex(0.0f, 10.0f, 0.0f), straightVertex(-10.0f, 10.0f, 0.7f),
                      straightVertex(-20.0f, 10.0f, 0.0f)};
    // Three segments on three vertices need the closed flag: the last one runs from vertex 2 back
    // to vertex 0.
    image.segmentCount = 3;
    image.closed = true;
    TrackPreview preview;
    rebuildTrackPreview(preview, image);
    ASSERT_EQ(preview.sections.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        for (int e = 0; e < 16; ++e) {
            // The comparison is exact, without a tolerance, so an orientation worked out afresh
            // with slightly different rounding would fail.
            EXPECT_EQ(preview.sections[i].frames.front().orientation[e],
                      preview.sections[i - 1].frames.back().orientation[e])
                << i << " " << e;
        }
    }
    const PreviewFrame& end = preview.sections[2].frames.back();
    EXPECT_NEAR(end.transform[12], 0.0f, 1e-4f);
    EXPECT_NEAR(end.transform[14], 0.0f, 1e-4f);

    image.closed = false;
    // The preview still holds three sections from the closed track, so the rebuild must also drop
    // the surplus one.
    image.segmentCount = 2;
    rebuildTrackPreview(preview, image);
    ASSERT_EQ(preview.sections.size(), 2u);
    EXPECT_NEAR(preview.sections[1].frames.back().transform[14], -20.0f, 1e-4f) << "open: ends at the last vertex";

    // Out of range: nothing happens.
    evaluateSectionSpline(preview, image, 2);
    buildSectionGeometry(preview, image, -1);
    EXPECT_EQ(preview.sections.size(), 2u);
}

struct LayoutCase {
    int32_t style;
    int points;
    Vector3 first;
    Vector3 last;
};

TEST(TrackPreview, RailPointsFollowTheStylesLayoutInEveryFrame) {
    // Points are given in the frame's local axes. Styles 99 and -3 expect the same count and end
    // points as style 0.
    const LayoutCase cases[] = {
        {5, 3, {0.0f, -1.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},    {9, 7, {0.0f, -0.2f, 0.0f}, {0.5f, 0.0f, 0.0f}},
        {99, 3, {0.0f, -0.3f, 0.0f}, {0.5f, 0.0f, 0.0f}},   {0, 3, {0.0f, -0.3f, 0.0f}, {0.5f, 0.0f, 0.0f}},
        {1, 5, {0.0f, -0.6f, 0.0f}, {0.6f, -0.6f, 0.0f}},   {15, 3, {0.0f, 1.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},
        {41, 3, {0.0f, -0.3f, 0.0f}, {0.4f, 0.0f, 0.0f}},   {-3, 3, {0.0f, -0.3f, 0.0f}, {0.5f, 0.0f, 0.0f}},
    };
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(previewLayoutForStyle(c.style).pointCount, c.points) << c.style;
        TrackPreview preview;
        const PreviewSection& section = previewOf(straightTrack(3.0f, 0.0f, 0.0f, false, c.style), preview);
        ASSERT_EQ(section.points.size(), section.frames.size()) << c.style;
        // The first frame stands at (0, 2, 0), level, facing -z: local x is world x.
        const auto& points = section.points[0];
        EXPECT_NEAR(points[0].x, c.first.x, 1e-5f) << c.style;
        // The track runs at height 2, so style 1's first point at -0.6 stands at 1.4 in the world.
        EXPECT_NEAR(points[0].y, c.first.y + 2.0f, 1e-5f) << c.style;
        EXPECT_NEAR(points[0].z, c.first.z, 1e-5f) << c.style;
        EXPECT_NEAR(points[static_cast<size_t>(c.points - 1)].x, c.last.x, 1e-5f) << c.style;
        EXPECT_NEAR(points[static_cast<size_t>(c.points - 1)].y, c.last.y + 2.0f, 1e-5f) << c.style;
        // The point array has one fixed size for every style, and slots past the layout's count
        // must stay at the default vector.
        for (size_t unused = static_cast<size_t>(c.points); unused < points.size(); ++unused) {
            EXPECT_EQ(points[unused], Vector3()) << c.style;
        }
        // Later frames carry the same layout along the track.
        EXPECT_NEAR(section.points.back()[0].z, -3.0f, 1e-4f) << c.style;
    }
}

TEST(TrackPreview, FramesBetweenTheEndsComeOutOfOneBudget) {
    TrackImage image;
    image.vertices = {straightVertex(0.0f, 10.0f), straightVertex(-10.0f, 10.0f), straightVertex(-20.0f, 10.0f)};
    image.segmentCount = 2;
    TrackPreview preview;
    // Twelve frames are too few for two sections of ten units, so the second one has to run short.
    preview.frameBudget = 12;
    rebuildTrackPreview(preview, image);
    ASSERT_EQ(preview.sections.size(), 2u);
    const size_t first = preview.sections[0].frames.size();
    EXPECT_GE(first, 11u);
    // A section's first and last frames are not charged to the budget. If the first section has 11
    // frames, 9 were charged and 3 remain, so the second gets 2 + 3 = 5.
    EXPECT_EQ(preview.sections[1].frames.size(), 2 + (12 - (first - 2)));
    EXPECT_NEAR(preview.sections[1].frames.back().transform[14], -20.0f, 1e-4f) << "the end frame is always made";
    // Evaluating a section again gives its frames back first.
    evaluateSectionSpline(preview, image, 0);
    // The budget stood at 0 before this call. Had the section not returned its own frames first,
    // it would come back with just its two ends.
    EXPECT_EQ(preview.sections[0].frames.size(), first);
    EXPECT_EQ(preview.framesLeft, 0u);
}

TEST(TrackPreview, ATrackWithoutSegmentsHasNoSectionsButIsReady) {
    TrackImage image;
    TrackPreview preview;
    // Leftover sections from an earlier track, which the rebuild has to clear even though it has
    // nothing to add.
    preview.sections.resize(4);
    rebuildTrackPreview(preview, image);
    EXPECT_TRUE(preview.sections.empty());
    EXPECT_TRUE(preview.ready);
}

} // namespace terraformer
