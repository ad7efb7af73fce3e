#pragma once
#include <cstdint>

#include "terraformer/file/ByteReader.h"
#include "terraformer/track/TrackImage.h"

namespace terraformer {

// The own data of each chunk kind the editor knows, read from the start of the chunk's bytes
// after its size word up to (not including) its child count. The readers of TRCK, BEZR and
// SEGM store what the editor uses in the image; the others only step over their layout so
// that the walk finds the child count behind them. Each answers false when its layout does not
// fit in the chunk (a count, length or record list beyond its bytes) or holds a value the
// editor refuses (a negative count, a vertex that is not finite): the file is damaged.
bool readVximChunk(ByteReader& in, TrackImage& image);
bool readTrckChunk(ByteReader& in, TrackImage& image);
bool readInfoChunk(ByteReader& in);
bool readBezrChunk(ByteReader& in, TrackImage& image);
bool readSegmChunk(ByteReader& in, TrackImage& image);
bool readSuppChunk(ByteReader& in);
bool readFundChunk(ByteReader& in);
bool readRascChunk(ByteReader& in);
bool readFrenChunk(ByteReader& in);
bool readTubeChunk(ByteReader& in);
bool readCatwChunk(ByteReader& in);
bool readScenChunk(ByteReader& in);
bool readScobChunk(ByteReader& in);
bool readTeraChunk(ByteReader& in, TerrainRecord& record);
bool readEnvcChunk(ByteReader& in);

// Whether the tag is one of the fifteen kinds above.
bool isKnownChunkTag(uint32_t tag);

} // namespace terraformer
