/*
 * Turns the vertices of a track image into points along its curves, replacing the samples the
 * image held before.
 */
#include "terraformer/track/TrackSampling.h"

#include <algorithm>

#include "terraformer/math/TerraMath.h"

namespace terraformer {

namespace {
constexpr int kSamplesPerSegment = 101;
}

void sampleTrackSegments(TrackImage& image) {
    const size_t vertexCount = image.vertices.size();
    // Without vertices the count is 0, which also keeps the modulo below from dividing by zero; a
    // negative segment count gives 0 too.
    const size_t segmentCount = vertexCount == 0 ? 0 : static_cast<size_t>(std::max(image.segmentCount, 0));
    image.segmentSamples.assign(segmentCount, {});
    for (size_t i = 0; i < segmentCount; ++i) {
        const TrackVertex& from = image.vertices[i % vertexCount];
        // With 4 vertices, segment 3 runs from vertex 3 back to vertex 0.
        const TrackVertex& to = image.vertices[i + 1 < vertexCount ? i + 1 : 0];
        std::vector<Vector3>& samples = image.segmentSamples[i];
        samples.resize(kSamplesPerSegment);
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            samples[static_cast<size_t>(k)] = bezierPoint(from.position, from.handleAfter, to.handleBefore,
                                                          to.position, static_cast<float>(k) * 0.01f);
        }
    }
}

} // namespace terraformer
