// The terrain editor's track reader over arbitrary bytes; a file it takes is written back and
// must read again to the same values. Seed with testdata/tracks.
// Seeds: testdata/tracks
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "terraformer/preview/TrackPreview.h"
#include "terraformer/track/TrackFileReader.h"
#include "terraformer/track/TrackFileWriter.h"
#include "terraformer/track/TrackSampling.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace terraformer;
    TrackImage image;
    if (parseTrackFile(data, size, image) != TrackParseResult::Ok) {
        return 0;
    }
    sampleTrackSegments(image);
    TrackPreview preview;
    rebuildTrackPreview(preview, image);
    const std::string written = serializeTrackImage(image);
    TrackImage again;
    if (parseTrackFile(reinterpret_cast<const uint8_t*>(written.data()), written.size(), again) != TrackParseResult::Ok ||
        again.vertices.size() != image.vertices.size() || again.segmentKinds != image.segmentKinds ||
        again.keptChunks.size() != image.keptChunks.size()) {
        std::abort();
    }
    return 0;
}
