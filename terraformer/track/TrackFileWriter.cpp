/*
 * Builds a whole track file in memory and then writes it in one go. Sizes and the child count are
 * worked out first and stored in the image, because they stand in front of the data they describe.
 * Kept chunks go out as the bytes they were read as; only the root chunk's head, its main data and
 * the terrain are written field by field.
 */
#include "terraformer/track/TrackFileWriter.h"

#include <algorithm>

#include "model/file/ChunkLayouts.h"
#include "terraformer/file/ByteWriter.h"
#include "terraformer/file/FileBytes.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

constexpr uint8_t kWrittenVersion[4] = {1, 6, 0, 0};
constexpr uint32_t kChunkHeadSize = trackchunks::kHeadSize;
constexpr uint32_t kChildCountSize = trackchunks::kChildCountSize;

void writeTeraChunk(ByteWriter& out, const TrackImage& image) {
    out.writeTag(makeTag("TERA"));
    out.writeInt32(static_cast<int32_t>(image.terrainSize));
    writeTerrainRecord(out, image.terrain);
    // The terrain has no children, but its count word is still written and is part of terrainSize.
    out.writeInt32(0);
}

void writeVximChunk(ByteWriter& out, const TrackImage& image) {
    out.writeTag(makeTag("VXIM"));
    out.writeInt32(static_cast<int32_t>(image.mainSize));
    out.writeChars(std::string(reinterpret_cast<const char*>(image.mainData.data()), image.mainData.size()));
    out.writeInt32(image.mainChildCount);
}

} // namespace

// A size word leaves out its own chunk's head. The terrain's head is therefore added when the
// terrain is counted into the root, while kept chunks already carry theirs in their bytes. Must
// run again after any change to the terrain or the kept chunks.
void computeChunkSizes(TrackImage& image) {
    const bool withTerrain = image.terrain.hasGrid();
    image.terrainSize = withTerrain ? static_cast<uint32_t>(terrainRecordSize(image.terrain) + kChildCountSize) : 0;
    uint64_t size = TrackImage::kMainDataSize + kChildCountSize;
    for (const KeptChunk& chunk : image.keptChunks) {
        size += chunk.bytes.size();
    }
    if (withTerrain) {
        size += kChunkHeadSize + image.terrainSize;
    }
    image.mainSize = static_cast<uint32_t>(size);
    image.mainChildCount = static_cast<int32_t>(image.keptChunks.size() + (withTerrain ? 1 : 0));
}

std::string serializeTrackImage(TrackImage& image) {
    computeChunkSizes(image);
    // Overwrites the first four bytes in the caller's image too; the rest of the main data goes
    // out unchanged.
    std::copy(std::begin(kWrittenVersion), std::end(kWrittenVersion), image.mainData.begin());
    ByteWriter out;
    out.reserve(kChunkHeadSize + image.mainSize);
    writeVximChunk(out, image);
    const bool withTerrain = image.terrain.hasGrid();
    // Runs one step past the last kept chunk so that the terrain can also come at the end. With 3
    // kept chunks, position 1 puts it between the first and the second, and position 3 or more
    // puts it after the third.
    for (size_t i = 0; i <= image.keptChunks.size(); ++i) {
        if (withTerrain && i == std::min(image.terrainPosition, image.keptChunks.size())) {
            writeTeraChunk(out, image);
        }
        if (i < image.keptChunks.size()) {
            out.writeChars(image.keptChunks[i].bytes);
        }
    }
    return std::move(out.bytes);
}

bool writeTrackFile(TrackImage& image, const std::string& path) {
    // A terrain value that is not finite would make a track that every reader refuses as
    // damaged: the whole track would be lost, not only its terrain.
    const bool finite = !image.terrain.hasGrid() || hasOnlyFiniteValues(image.terrain);
    // A refused terrain stops here before anything is serialized or written. Without a grid its
    // values are not checked, since no terrain chunk is written.
    if (!finite || !writeFileBytes(path, serializeTrackImage(image))) {
        terraformerPort().showMessageBox("Could not create file!", "Error!", MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    return true;
}

} // namespace terraformer
