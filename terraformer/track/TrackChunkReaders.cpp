#include "terraformer/track/TrackChunkReaders.h"

#include <cmath>

namespace terraformer {

namespace {

constexpr int kReserved = 16;

// Reads a record count and steps over count records of recordSize bytes.
bool skipRecordList(ByteReader& in, int64_t recordSize) {
    in.skip(kReserved);
    const int64_t count = in.readInt32();
    if (count < 0 || !in.has(count * recordSize)) {
        return false;
    }
    in.skip(count * recordSize);
    in.skip(kReserved);
    return !in.failed();
}

// Steps over an int32 length and that many bytes.
void skipString(ByteReader& in) { in.skip(in.readInt32()); }

bool isFiniteVector(const vx3d::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

vx3d::Vector3 readVector(ByteReader& in) {
    const float x = in.readFloat();
    const float y = in.readFloat();
    const float z = in.readFloat();
    return vx3d::Vector3(x, y, z);
}

// The fixed lengths of the section blocks of kinds 1 to 4 (station, lift, transport, brake):
// their readers take these layouts whatever length word stands before them.
int64_t sectionBlockLength(int32_t kind, int64_t storedLength) {
    switch (kind) {
    case 1:
        return 126;
    case 2:
        return 36;
    case 3:
        return 28;
    case 4:
        return 50;
    default:
        return storedLength;
    }
}

} // namespace

bool readVximChunk(ByteReader& in, TrackImage& image) {
    if (!in.has(TrackImage::kMainDataSize)) {
        return false;
    }
    for (uint8_t& byte : image.mainData) {
        byte = in.readByte();
    }
    return true;
}

bool readTrckChunk(ByteReader& in, TrackImage& image) {
    const int32_t styleId = in.readInt32();
    const int64_t trains = in.readInt32();
    in.skip(4);  // cars per train
    // A train record is at least 28 bytes: flag, 7 reserved, an empty name, four colours.
    if (trains < 0 || !in.has(trains * 28)) {
        return false;
    }
    for (int64_t i = 0; i < trains && !in.failed(); ++i) {
        in.skip(8);
        skipString(in);
        in.skip(16);
    }
    // Eight colours, reserved byte, constants, mode, tunnel flag and colour, three reserved.
    in.skip(48);
    if (in.failed()) {
        return false;
    }
    image.styleId = styleId;
    return true;
}

bool readInfoChunk(ByteReader& in) {
    in.skip(16);  // the author lock
    skipString(in);
    return !in.failed();
}

bool readBezrChunk(ByteReader& in, TrackImage& image) {
    constexpr int64_t kVertexRecord = 60;
    in.skip(kReserved);
    const int64_t count = in.readInt32();
    if (count < 0 || !in.has(count * kVertexRecord)) {
        return false;
    }
    std::vector<TrackVertex> vertices(static_cast<size_t>(count));
    for (TrackVertex& vertex : vertices) {
        vertex.position = readVector(in);
        vertex.handleBefore = readVector(in);
        vertex.handleAfter = readVector(in);
        vertex.roll = in.readFloat();
        for (bool& flag : vertex.flags) {
            flag = in.readBool();
        }
        in.skip(17);
        if (!isFiniteVector(vertex.position) || !isFiniteVector(vertex.handleBefore) ||
            !isFiniteVector(vertex.handleAfter) || !std::isfinite(vertex.roll)) {
            return false;
        }
    }
    in.skip(kReserved);
    if (in.failed()) {
        return false;
    }
    image.vertices = std::move(vertices);
    return true;
}

bool readSegmChunk(ByteReader& in, TrackImage& image) {
    constexpr int64_t kCommonPart = 33;
    const int64_t count = in.readInt32();
    const bool closed = in.readBool();
    in.skip(kReserved);
    // Every segment has its common part and a block length word.
    if (count < 0 || !in.has(count * (kCommonPart + 4))) {
        return false;
    }
    std::vector<int32_t> kinds(static_cast<size_t>(count));
    for (int32_t& kind : kinds) {
        kind = in.readInt32();
        in.skip(kCommonPart - 4);
        const int64_t block = sectionBlockLength(kind, static_cast<uint32_t>(in.readInt32()));
        if (in.failed() || !in.has(block)) {
            return false;
        }
        in.skip(block);
    }
    in.skip(kReserved);
    if (in.failed()) {
        return false;
    }
    image.segmentCount = static_cast<int32_t>(count);
    image.closed = closed;
    image.segmentKinds = std::move(kinds);
    return true;
}

bool readSuppChunk(ByteReader& in) {
    in.skip(32);
    return !in.failed();
}

bool readFundChunk(ByteReader& in) { return skipRecordList(in, 92); }

bool readRascChunk(ByteReader& in) {
    in.skip(kReserved);
    const int64_t groups = in.readInt32();
    if (groups < 0 || !in.has(groups * 4)) {
        return false;
    }
    for (int64_t g = 0; g < groups; ++g) {
        const int64_t entries = in.readInt32();
        if (entries < 0 || !in.has(entries * 24)) {
            return false;
        }
        in.skip(entries * 24);
    }
    in.skip(kReserved);
    return !in.failed();
}

bool readFrenChunk(ByteReader& in) { return skipRecordList(in, 28); }

bool readTubeChunk(ByteReader& in) { return skipRecordList(in, 48); }

bool readCatwChunk(ByteReader& in) {
    in.skip(kReserved);
    const int64_t count = in.readInt32();
    if (count < 0 || !in.has(count * 28)) {
        return false;
    }
    for (int64_t i = 0; i < count && !in.failed(); ++i) {
        in.skip(24);
        in.skip(static_cast<uint32_t>(in.readInt32()));  // the extension, by its stated length
    }
    in.skip(kReserved);
    return !in.failed();
}

bool readScenChunk(ByteReader& in) { return skipRecordList(in, 64); }

bool readScobChunk(ByteReader& in) {
    in.skip(kReserved);
    const int64_t count = in.readInt32();
    // Two length words and 80 bytes of transform, pivot, flag and reserved per object.
    if (count < 0 || !in.has(count * 88)) {
        return false;
    }
    for (int64_t i = 0; i < count && !in.failed(); ++i) {
        skipString(in);
        skipString(in);
        in.skip(80);
    }
    in.skip(kReserved);
    return !in.failed();
}

bool readTeraChunk(ByteReader& in, TerrainRecord& record) { return readTerrainRecord(in, record); }

bool readEnvcChunk(ByteReader& in) {
    in.skip(kReserved);
    skipString(in);
    skipString(in);
    in.skip(kReserved);
    return !in.failed();
}

bool isKnownChunkTag(uint32_t tag) {
    static constexpr uint32_t kKnown[] = {
        makeTag("VXIM"), makeTag("TRCK"), makeTag("INFO"), makeTag("BEZR"), makeTag("SEGM"),
        makeTag("SUPP"), makeTag("FUND"), makeTag("RASC"), makeTag("FREN"), makeTag("TUBE"),
        makeTag("CATW"), makeTag("SCEN"), makeTag("SCOB"), makeTag("TERA"), makeTag("ENVC"),
    };
    for (const uint32_t known : kKnown) {
        if (tag == known) {
            return true;
        }
    }
    return false;
}

} // namespace terraformer
