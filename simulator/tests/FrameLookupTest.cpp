#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/track/TrackSegment.h"

namespace {

using vx3d::Matrix4;

// The frame lookup by distance bisects the segment ends; it must answer exactly as the scan
// from the first segment that the tie placement used to pay for at every sample.
TEST(FrameLookup, BisectionAnswersAsTheScanFromTheFirstSegment) {
    TrackDocument document;
    buildTrackLayout(document, circleLayout(40, 60.0f, 3.0f), true);
    // A zero-length segment in the middle: its end equals its start and the next one's start.
    TrackSegment* pinched = document.spline().getSegment(17);
    pinched->endDistance = pinched->startDistance;
    document.spline().getSegment(18)->startDistance = pinched->startDistance;

    auto scanned = [&](float distance) {
        const int count = document.spline().getSegmentCount();
        int index = count - 1;
        for (int i = 0; i < count; ++i) {
            if (document.spline().getSegment(i)->endDistance >= distance) {
                index = i;
                break;
            }
        }
        const TrackSegment* segment = document.spline().getSegment(index);
        return segment->getFrameAt(distance - segment->startDistance);
    };

    std::vector<float> distances{-5.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f};
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        distances.push_back(document.spline().getSegment(i)->startDistance);
        distances.push_back(document.spline().getSegment(i)->endDistance);
        distances.push_back(std::nextafter(document.spline().getSegment(i)->endDistance, 1e9f));
    }
    for (float d = 0.0f; d < document.spline().getTrackLength() + 2.0f; d += 0.37f) {
        distances.push_back(d);
    }
    for (float distance : distances) {
        Matrix4 frame;
        ASSERT_TRUE(document.spline().getFrameAtDistance(distance, &frame, nullptr));
        const Matrix4 expected = scanned(distance);
        for (int k = 0; k < 16; ++k) {
            if (std::isnan(expected[k])) {
                EXPECT_TRUE(std::isnan(frame[k])) << distance;
            } else {
                ASSERT_EQ(frame[k], expected[k]) << distance << " element " << k;
            }
        }
    }
}

} // namespace
