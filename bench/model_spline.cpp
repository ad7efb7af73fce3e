// Re-sampling a whole spline: every segment's node table, frames and rolls, as the track
// document does after an edit. The editor re-samples on every drag, so a full pass over a
// long track has to fit well inside a 16 ms frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/catalogue/TrackType.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/tests/support/LayoutTrackType.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/BezrSegment.h"
#include "model/track/BezrVertex.h"
#include "model/track/DoubleRingList.h"
#include "model/track/SplineResampler.h"

namespace {

// A closed spline of the given number of segments winding between two circles, each
// segment 13-19 m long so that every node table is full (256 nodes).
class WindingSpline {
public:
    explicit WindingSpline(int segments) {
        for (int i = 0; i < segments; ++i) {
            const double angle = i * 0.1;
            const double radius = i % 2 == 0 ? 100.0 : 115.0;
            const float x = static_cast<float>(radius * std::cos(angle));
            const float z = static_cast<float>(radius * std::sin(angle));
            const float y = static_cast<float>(20.0 + 8.0 * std::sin(i * 0.3));
            const float tx = static_cast<float>(-std::sin(angle) * 4.0);
            const float tz = static_cast<float>(std::cos(angle) * 4.0);
            auto* vertex = new BezrVertex(x - tx, y, z - tz, x, y, z, x + tx, y, z + tz, 0.3 * std::sin(i * 0.7));
            vertex->setContinuousRoll(i % 3 == 0);
            if (i > 0) {
                ring.insert(new BezrSegment, ring.getCount());
            } else {
                vertex->setFirst(true);
            }
            ring.insert(vertex, ring.getCount());
        }
        ring.insert(new BezrSegment, ring.getCount());
        ring.closeRing();
    }
    ~WindingSpline() { ring.clear(true); }

    int segmentCount() const { return ring.getCount() / 2; }
    BezrSegment* segment(int i) const { return static_cast<BezrSegment*>(ring.get(2 * i + 1)); }

    // Every segment re-sampled (side by side, as loading a track does) and then every roll
    // blended.
    void resample(int threads) {
        resampleSpline(ring, threads);
        blendAll();
    }

    void blendAll() {
        for (int i = 0; i < segmentCount(); ++i) {
            blend(i);
        }
    }

    void blend(int i) {
        const int count = segmentCount();
        const BezrSegment* before = segment((i + count - 1) % count);
        const BezrSegment* after = segment((i + 1) % count);
        segment(i)->blendRoll(true, before->length, before->endRoll, true, after->length,
                              after->endRoll);
    }

    DoubleRingList ring;
};

// Arguments: segments, threads (0: as many as the sampler takes).
void resampleWholeSpline(benchmark::State& state) {
    WindingSpline spline(static_cast<int>(state.range(0)));
    const int threads = static_cast<int>(state.range(1));
    long nodes = 0;
    for (int i = 0; i < spline.segmentCount(); ++i) {
        nodes += spline.segment(i)->getNodeCount();
    }
    for (auto _ : state) {
        spline.resample(threads);
        benchmark::DoNotOptimize(spline.segment(0)->nodes.data());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetItemsProcessed(state.iterations() * nodes);
}

// What every edit costs the document besides the two re-sampled segments: the roll of every
// segment blended again.
void blendAllRolls(benchmark::State& state) {
    WindingSpline spline(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        spline.blendAll();
        benchmark::DoNotOptimize(spline.segment(0)->nodes.data());
    }
}

void frameAtDistance(benchmark::State& state) {
    WindingSpline spline(2);
    spline.resample(1);
    const BezrSegment& segment = *spline.segment(0);
    float distance = 0.0f;
    for (auto _ : state) {
        vx3d::Matrix4 frame;
        float slope = 0.0f;
        float fraction = 0.0f;
        segment.getFrameAtDistance(distance, frame, slope, fraction);
        benchmark::DoNotOptimize(frame);
        distance += 0.37f;
        if (distance > segment.length) {
            distance -= segment.length;
        }
    }
}

// The tie test and the sampling-step search of the segment renderers over a 2 km circuit of
// 100 segments (every fifth a brake section with drive tyres), run when a ride is loaded.
class DeviceTrack {
public:
    DeviceTrack() {
        std::vector<int> kinds;
        for (int i = 0; i < 100; ++i) {
            kinds.push_back(i % 5 == 4 ? kSectionBrake : kSectionTrack);
        }
        track_builder::buildTrack(document, kinds, 20.0f, true);
        for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
            if (auto* brake = dynamic_cast<BrakeSection*>(document.spline().getSegment(i)->getSection())) {
                brake->applyStyle(nullptr);
                brake->setTransportDrive(true, TransportDevice::kFrictionWheels, 1.0f, 1.0f, 1.0f, false, 0.0f);
            }
        }
    }
    TrackDocument document;
};

void deviceAtEveryTie(benchmark::State& state) {
    const DeviceTrack track;
    LayoutTrackType type;  // keeps ties clear of every device element and connector
    type.brakeGap = type.wheelGap = type.limGap = type.connectorGap = true;
    const double length = track.document.spline().getTrackLength();
    for (auto _ : state) {
        int clear = 0;
        for (double d = 0.0; d < length; d += type.getTieSpacing()) {
            clear += type.isDeviceAt(track.document, d) ? 0 : 1;
        }
        benchmark::DoNotOptimize(clear);
    }
    state.counters["ties"] = length / type.getTieSpacing();
}

void stepSearchPerSegment(benchmark::State& state) {
    const DeviceTrack track;
    const TrackDocument& document = track.document;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
            const TrackSegment* segment = document.spline().getSegment(i);
            sum += document.spline().findStepForDeviation(segment->startDistance, segment->endDistance, 0.28,
                                                          1.2 * 3.141592653589793 / 180.0);
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(resampleWholeSpline)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(blendAllRolls)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(frameAtDistance);
BENCHMARK(deviceAtEveryTie)->Unit(benchmark::kMillisecond);
BENCHMARK(stepSearchPerSegment)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
