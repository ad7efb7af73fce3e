// The terrain file reader and the Import From Track search over arbitrary bytes; a record that
// is taken becomes a terrain, is written as a terrain file and must read back to the same grid.
// Seeds: testdata/terrain testdata/tracks
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "terraformer/terrain/TerrainFiles.h"

namespace {

void applyAndRoundTrip(const terraformer::TerrainRecord& record) {
    using namespace terraformer;
    TerrainModel model;
    applyTrackTerrain(model, record);
    const std::string written = serializeTerrainFile(model);
    TerrainRecord again;
    if (parseTerrainFile(reinterpret_cast<const uint8_t*>(written.data()), written.size(), again) !=
            TerrainFileParse::Ok ||
        again.width != record.width || again.depth != record.depth || again.heights != record.heights) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace terraformer;
    TerrainRecord record;
    if (parseTerrainFile(data, size, record) == TerrainFileParse::Ok) {
        applyAndRoundTrip(record);
    }
    TerrainRecord fromTrack;
    if (parseTrackTerrain(data, size, fromTrack) == TrackTerrainParse::Ok) {
        applyAndRoundTrip(fromTrack);
    }
    return 0;
}
