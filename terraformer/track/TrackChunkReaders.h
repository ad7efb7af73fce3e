#pragma once
#include <cstdint>
#include <string>

#include "terraformer/file/ByteReader.h"
#include "terraformer/track/TrackImage.h"

namespace terraformer {

// The own data of a chunk, read from the start of the chunk's bytes after its size word up to
// (not including) its child count. Every kind is stepped over by the track file's one layout
// table (model/file/ChunkLayouts.h); the readers of TRCK, BEZR and SEGM also store what the
// editor uses in the image, and TERA is read whole into its record. Each answers false when
// its layout does not fit in the chunk (a count, length or record list beyond its bytes) or
// holds a value the editor refuses (a vertex that is not finite): the file is damaged.
bool readVximChunk(ByteReader& in, TrackImage& image);
bool readTrckChunk(ByteReader& in, TrackImage& image);
bool readBezrChunk(ByteReader& in, TrackImage& image);
bool readSegmChunk(ByteReader& in, TrackImage& image);
// notANumber: see readTerrainRecord.
bool readTeraChunk(ByteReader& in, TerrainRecord& record, std::string* notANumber = nullptr);
// Any other kind of the table: its own data only stepped over.
bool skipOwnData(uint32_t tag, ByteReader& in);

// Whether the tag is a kind of the layout table.
bool isKnownChunkTag(uint32_t tag);

} // namespace terraformer
