/*
 * Walks the cubic Bezier curves of the usable segments, keeps a point about every half metre of
 * horizontal run, and gives each kept sample a rail point and an outer point on both sides.
 * prepareTrackSamples drives it: sampleTrack fills trackSamples and firstSampleOfSegment, and the
 * later passes read both, so it has to come first. Side points need a heading, taken towards the
 * next sample, so they are placed once the whole list stands. The roll decides where a side point
 * lies (sidePoint) and, outside stations, how wide its side is (rawWidthIndex, sideWidthIndex,
 * widthOfIndex).
 */
#include "plugins/woodsupports/TrackSampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "plugins/woodsupports/GenerationBudget.h"
#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/PlugInUserInterface.h"
#include "plugins/woodsupports/TrackParameters.h"

namespace woodsupports {
namespace {

Vector3 positionOf(const float (&words)[3]) {
    return {words[0], words[1], words[2]};
}

Vector3 bezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float s = 1.0f - t;
    return p0 * (s * s * s) + p1 * (3.0f * s * s * t) + p2 * (3.0f * s * t * t) + p3 * (t * t * t);
}

// An index outside the options counts as no station, so callers need not check the range.
bool isStation(const TrackData& data, int32_t segment) {
    return segment >= 0 && size_t(segment) < data.segmentOptions.size() &&
           data.segmentOptions[size_t(segment)].sectionKind == VX_SECTION_STATION;
}

} // namespace

// Needs at least one sample and an i below the sample count.
Vector3 nextPointOfSample(const TrackData& data, int32_t i) {
    const auto& samples = data.trackSamples;
    const int32_t count = data.sampleCount();
    if (i + 1 < count) {
        return samples[size_t(i) + 1].position;
    }
    if (count > 1) {
        if (data.closedCircuit) {
            return samples[1].position; // the last sample is a copy of the first
        }
        // With the last two samples at x = 9.5 and 10 this gives 10.5, so the final sample keeps
        // the heading of the stretch before it.
        return samples[size_t(i)].position * 2.0f - samples[size_t(i) - 1].position;
    }
    // A lone sample has no heading of its own; a point 1 m along -z gives it a fixed one, so its
    // side points do not collapse onto the centre.
    return samples[0].position + Vector3{0.0f, 0.0f, -1.0f};
}

// Aims one past the segment's first sample because that sample can lie on the vertex itself, as it
// does at the track's start, and would then give no direction. sampleTrack ties the vertex that
// ends an open track to the last sample, so that vertex ends up with the straight continuation.
Vector3 nextPointOfVertex(const TrackData& data, int32_t vertex, const Vector3& position) {
    const int32_t count = data.sampleCount();
    if (count == 0) {
        return position + Vector3{0.0f, 0.0f, -1.0f};
    }
    // A segment that kept no sample names the sample after the end; the end rules hold there.
    const int32_t entry = std::clamp(data.firstSampleOfSegment[size_t(vertex)], 0, count - 1);
    if (entry + 1 < count) {
        return data.trackSamples[size_t(entry) + 1].position;
    }
    return nextPointOfSample(data, count - 1);
}

namespace {

// Whether every value the segment takes from its two vertices (its spline and its rolls) is a
// finite number within reach; the others would spoil every point sampled after them.
bool usableSegment(const VertexRecord& v0, const VertexRecord& v1) {
    const float* arrays[] = {v0.position, v0.controlPoint2, v1.controlPoint1, v1.position};
    for (const float* words : arrays) {
        for (int k = 0; k < 3; ++k) {
            // Written as a negated <= so that NaN, for which <= is false, is turned down too; the
            // roll test below rejects it in the same way.
            if (!(std::fabs(words[k]) <= kFarthestReach)) {
                return false;
            }
        }
    }
    return std::fabs(v0.roll) < kFarthestRoll && std::fabs(v1.roll) < kFarthestRoll;
}

void logSkippedSegments(int32_t count, int32_t first) {
    const std::string text = "No supports for segment " + std::to_string(first) + " (counted from 0)" +
                             (count > 1 ? " and " + std::to_string(count - 1) + " more" : std::string()) +
                             ": a vertex or handle of theirs is not finite or lies over " +
                             std::to_string(int(kFarthestReach / 1000.0f)) +
                             " km out, or a roll is not finite or of " + std::to_string(int(kFarthestRoll)) +
                             " rad or more.";
    userInterface().logLine(text.c_str());
}

// Distance is measured in the ground plane, so a vertical stretch adds no samples. running and
// previous carry over from one segment to the next, which keeps the spacing even across vertices;
// a segment shorter than the spacing may keep no sample.
void sampleTrack(TrackData& data) {
    const HostTrack& host = data.context.host;
    const int32_t vertexCount = host.vertexCount();
    const int32_t segmentCount = std::min(int32_t(data.segmentOptions.size()), vertexCount);
    // Entries of segments the loop does not reach, because the time budget ran out, stay 0 and so
    // name the first sample.
    data.firstSampleOfSegment.assign(size_t(vertexCount), 0);
    bool first = true; // the next point starts a run of samples: the track's start, or after a skip
    float running = 0.0f;
    Vector3 previous;
    int32_t skipped = 0;
    int32_t firstSkipped = -1;
    for (int32_t i = 0; i < segmentCount && !generationOverBudget(data); ++i) {
        const int32_t nextVertex = i + 1 == vertexCount ? 0 : i + 1;
        const VertexRecord v0 = host.vertex(i);
        const VertexRecord v1 = host.vertex(nextVertex);
        // The index the segment's first kept sample will get. If it keeps none, this equals the
        // entry of the next segment or, at the end of the track, the number of samples kept so
        // far.
        data.firstSampleOfSegment[size_t(i)] = data.sampleCount();
        if (!usableSegment(v0, v1)) {
            firstSkipped = skipped++ == 0 ? i : firstSkipped;
            // Makes the next usable point a sample at once. No distance is added while first is
            // set, so the gap stays out of running.
            first = true;
            continue;
        }
        const Vector3 p0 = positionOf(v0.position);
        const Vector3 p1 = positionOf(v0.controlPoint2);
        const Vector3 p2 = positionOf(v1.controlPoint1);
        const Vector3 p3 = positionOf(v1.position);
        // Stops before t = 1, which is the next segment's t = 0; half a step of slack absorbs the
        // rounding of the repeated addition. A step of 0.01 gives 100 points, from 0 to about
        // 0.99.
        for (float t = 0.0f; t < 1.0f - data.sampleStep / 2.0f; t += data.sampleStep) {
            const Vector3 point = bezierPoint(p0, p1, p2, p3, t);
            if (!first) {
                running += (point - previous).horizontalLength();
            }
            previous = point;
            // If each spline step covers 0.12 m, four steps make 0.48 m and the fifth, at 0.6 m,
            // is kept. The excess of 0.1 m is dropped, so samples lie at least the spacing apart
            // along the run, not exactly on it.
            if (first || running >= kSampleSpacing) {
                TrackSample sample;
                sample.position = point + Vector3{0.0f, kRailDrop, 0.0f};
                sample.index = i;
                sample.roll = v0.roll + t * (v1.roll - v0.roll);
                data.trackSamples.push_back(sample);
                running = 0.0f;
                first = false;
            }
        }
    }
    if (skipped > 0) {
        logSkippedSegments(skipped, firstSkipped);
    }
    if (data.trackSamples.empty()) {
        return;
    }
    if (data.closedCircuit) {
        // The copy goes in before the side points are computed. Its next point is samples[1], the
        // same as the first sample's, so both ends of the circuit get identical side points.
        const TrackSample start = data.trackSamples.front();
        data.trackSamples.push_back(start); // the structure closes on itself
    } else if (segmentCount < vertexCount) {
        // The vertex that ends an open track starts no segment; tied to the last sample, it still
        // gets a heading in sampleVertices.
        data.firstSampleOfSegment[size_t(segmentCount)] = data.sampleCount() - 1;
    }
}

// Outer width of one side of a sample; steep tells whether the side is banked past 50 degrees.
float sideWidth(float roll, Side side, bool* steep) {
    return widthOfIndex(sideWidthIndex(rawWidthIndex(roll, side), steep));
}

// The steep flags come from the roll alone, so they are set in stations too, where only the width
// is replaced.
void computeSamplePoints(TrackData& data) {
    const int32_t count = data.sampleCount();
    data.leftSteep.assign(size_t(count), 0);
    data.rightSteep.assign(size_t(count), 0);
    for (int32_t i = 0; i < count; ++i) {
        TrackSample& sample = data.trackSamples[size_t(i)];
        const Vector3 next = nextPointOfSample(data, i);
        railPoints(sample, next, kRailHalfWidth);
        const bool station = isStation(data, sample.index);
        bool steep = false;
        float width = sideWidth(sample.roll, Side::kRight, &steep);
        data.rightSteep[size_t(i)] = steep;
        sample.rightOuter = outerPoint(sample, next, station ? kStationWidth : width, Side::kRight);
        width = sideWidth(sample.roll, Side::kLeft, &steep);
        data.leftSteep[size_t(i)] = steep;
        sample.leftOuter = outerPoint(sample, next, station ? kStationWidth : width, Side::kLeft);
    }
}

// Places the same points at the vertices themselves, which the samples need not hit; the walkway
// pass builds on them where options change. firstSampleOfSegment must be filled by then, as its
// size is the vertex count.
void sampleVertices(TrackData& data) {
    const HostTrack& host = data.context.host;
    const int32_t vertexCount = int32_t(data.firstSampleOfSegment.size());
    data.vertexSamples.assign(size_t(vertexCount), TrackSample{});
    for (int32_t v = 0; v < vertexCount; ++v) {
        const VertexRecord vertex = host.vertex(v);
        TrackSample& sample = data.vertexSamples[size_t(v)];
        sample.position = positionOf(vertex.position) + Vector3{0.0f, kRailDrop, 0.0f};
        sample.roll = vertex.roll;
        sample.index = v;
        const Vector3 next = nextPointOfVertex(data, v, sample.position);
        railPoints(sample, next, kRailHalfWidth);
        sample.rightOuter = outerPoint(sample, next, sideWidth(sample.roll, Side::kRight, nullptr), Side::kRight);
        sample.leftOuter = outerPoint(sample, next, sideWidth(sample.roll, Side::kLeft, nullptr), Side::kLeft);
    }
}

} // namespace

void prepareTrackSamples(SupportBuild& build) {
    TrackData& data = build.track;
    sampleTrack(data);
    setDeadlineForSamples(data);
    computeSamplePoints(data);
    sampleVertices(data);
    fillOccupancyGrid(data);
}

// With a the sample and b its next point, d points backwards. At the two quarter turns c is close
// to 0 and the result is s * (uz, -ux): on a track heading along +x, ux is -1, so the right side
// (s = 1) is +z and the left side -z.
Vector3 horizontalPerpendicular(const Vector3& a, const Vector3& b, float angle) {
    const Vector3 d{a.x - b.x, 0.0f, a.z - b.z};
    float length = d.horizontalLength();
    if (length == 0.0f) {
        // On vertical track d is zero as well, so the result is the zero vector instead of NaN and
        // the side point keeps the centre's x and z.
        length = 0.00001f;
    }
    const float ux = d.x / length;
    const float uz = d.z / length;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * ux + s * uz, 0.0f, -(s * ux + c * uz)};
}

// The roll in radians is used directly as metres, whatever the half-width, so the rail and outer
// point of one side share a height and a plank between them lies level across. With roll 0.3 and
// half-width 0.8 the left point lies 0.6 m out and 0.3 m below the centre, the right one 0.725 m
// out and 0.375 m above it.
Vector3 sidePoint(const Vector3& centre, const Vector3& next, float roll, float halfWidth, Side side) {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    // The side the roll lowers moves in by two thirds of it and drops by it; the raised side
    // moves in by a quarter and rises by a quarter more.
    const bool lowered = (side == Side::kLeft) == (roll >= 0.0f);
    const float inward = lowered ? roll * (2.0f / 3.0f) : 0.25f * roll;
    const float heightShift = lowered ? roll : 1.25f * roll;
    const Vector3 across = horizontalPerpendicular(centre, next, side == Side::kLeft ? -kHalfPi : kHalfPi);
    const float height = side == Side::kLeft ? centre.y - heightShift : centre.y + heightShift;
    Vector3 point = centre + across * (halfWidth - std::fabs(inward));
    point.y = height;
    return point;
}

void railPoints(TrackSample& sample, const Vector3& next, float halfWidth) {
    sample.leftRail = sidePoint(sample.position, next, sample.roll, halfWidth, Side::kLeft);
    sample.rightRail = sidePoint(sample.position, next, sample.roll, halfWidth, Side::kRight);
}

Vector3 outerPoint(const TrackSample& sample, const Vector3& next, float width, Side side) {
    return sidePoint(sample.position, next, sample.roll, width, side);
}

// A roll widens the side it lowers and narrows the side it raises. Roll 0.3 is 3.44 steps: the
// left side gets floor(17.44) = 17, the right floor(10.56) = 10.
float rawWidthIndex(float roll, Side side) {
    const float steps = roll / kBankStep;
    return std::floor(side == Side::kRight ? float(kWidthIndexCentre) - steps : float(kWidthIndexCentre) + steps);
}

// Up to 14 the index is used as it is; above that it is replaced by 0.06 times its square, so 20
// becomes 24, and from 30 on (54) the last table entry, 51, holds. steep is judged on the raw
// index and may be null. A NaN raw index ends as 0.
int32_t sideWidthIndex(float rawIndex, bool* steep) {
    if (steep) {
        *steep = rawIndex < kSteepIndex;
    }
    // Clamped as a float, so no roll (huge or not finite) reaches an integer conversion.
    float k = rawIndex >= 0.0f ? rawIndex : 0.0f;
    k = std::min(k, float(kWidthIndexMax));
    if (k > float(kWidthIndexCentre)) {
        k = std::min(float(std::floor(kWidenFactor * double(k) * double(k))), float(kWidthIndexMax));
    }
    return int32_t(k);
}

float widthOfIndex(int32_t index) {
    return kWidthBase + kWidthStep * float(index);
}

} // namespace woodsupports
