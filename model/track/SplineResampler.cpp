#include "model/track/SplineResampler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "model/track/BezrSegment.h"
#include "model/track/BezrVertex.h"

namespace {

// Below this many nodes per thread (about 200 full segments) starting the threads costs more
// than they save.
constexpr double kNodesPerThread = 50000.0;
constexpr unsigned kMostThreads = 4;

// About the nodes update() will sample: the chord between the end vertices stands in for the
// arc length, which would cost as much to estimate as sampling a short segment.
double estimatedNodes(const BezrSegment& segment, const BezrVertex* start) {
    const auto* end = dynamic_cast<const BezrVertex*>(segment.next);
    if (start == nullptr || end == nullptr) {
        return 0.0;
    }
    const double wanted = vx3d::Vector3::difference(end->getPosition(), start->getPosition()).length() * BezrSegment::kNodesPerMetre;
    return std::clamp(std::isfinite(wanted) ? wanted : 0.0, static_cast<double>(BezrSegment::kMinimumNodeCount),
                      static_cast<double>(BezrSegment::kMaximumNodeCount));
}

// A run begins at a segment that does not continue its predecessor's frame.
bool beginsRun(const BezrVertex* start) {
    return start == nullptr || !start->hasRelativeRoll() ||
           dynamic_cast<const BezrSegment*>(start->previous) == nullptr;
}

// Updating a run's first segment updates the rest of the run with it: a segment passes the
// update on to the next one across a vertex with a relative roll.
void sampleRuns(const std::vector<BezrSegment*>& starts, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        starts[i]->update();
    }
}

} // namespace

void resampleSpline(DoubleRingList& ring, int maxThreads) {
    std::vector<BezrSegment*> starts;
    BezrSegment* first = nullptr;
    double nodes = 0.0;
    for (int i = 0; i < ring.getCount(); ++i) {
        auto* segment = dynamic_cast<BezrSegment*>(ring.get(i));
        if (segment == nullptr) {
            continue;
        }
        if (first == nullptr) {
            first = segment;
        }
        const auto* start = dynamic_cast<const BezrVertex*>(segment->previous);
        nodes += estimatedNodes(*segment, start);
        if (beginsRun(start)) {
            starts.push_back(segment);
        }
    }
    if (first == nullptr) {
        return;
    }
    if (starts.empty()) {
        // A circuit whose every vertex carries a relative roll is one run round the ring; the
        // update stops where it comes back to the segment it began with.
        starts.push_back(first);
    }
    unsigned threads = maxThreads > 0 ? static_cast<unsigned>(maxThreads)
                                      : std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min({threads, static_cast<unsigned>(std::max<size_t>(1, starts.size())),
                        static_cast<unsigned>(std::max(1.0, nodes / kNodesPerThread))});
    if (threads <= 1) {
        sampleRuns(starts, 0, starts.size());
        return;
    }
    // Contiguous shares; the caller's thread takes the last one, and every share no helper
    // thread could be started for.
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    const size_t share = (starts.size() + threads - 1) / threads;
    size_t handedOut = 0;
    for (unsigned t = 0; t + 1 < threads; ++t) {
        const size_t to = std::min(starts.size(), handedOut + share);
        try {
            helpers.emplace_back(sampleRuns, std::cref(starts), handedOut, to);
        } catch (const std::system_error&) {
            break;
        }
        handedOut = to;
    }
    sampleRuns(starts, handedOut, starts.size());
    for (std::thread& helper : helpers) {
        helper.join();
    }
}
